#include "net/local_addresses.h"
#include "platform/sockets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<in_addr> addresses(int count) {
    std::vector<in_addr> list(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        list[static_cast<size_t>(i)].s_addr = htonl(0x0A000001u + static_cast<uint32_t>(i));
    }
    return list;
}

std::string linesOf(std::vector<in_addr>& list) {
    std::vector<const char*> entries;
    for (in_addr& address : list) {
        entries.push_back(reinterpret_cast<const char*>(&address));
    }
    entries.push_back(nullptr);
    return addressLines(entries.data());
}

TEST(LocalAddresses, EachAddressIsALineOfDecimalOctets) {
    std::vector<in_addr> list(2);
    list[0].s_addr = inet_addr("192.168.0.17");
    list[1].s_addr = inet_addr("10.200.3.255");
    EXPECT_EQ(linesOf(list), "192.168.0.17\r\n10.200.3.255\r\n");
}

TEST(LocalAddresses, AnEmptyListGivesNoLines) {
    std::vector<in_addr> none;
    EXPECT_EQ(linesOf(none), "");
}

TEST(LocalAddresses, AHostWithSixOrMoreAddressesListsSixAndGoesOn) {
    for (int count : {5, 6, 7, 12}) {
        std::vector<in_addr> list = addresses(count);
        const std::string text = linesOf(list);
        size_t lines = 0;
        for (size_t at = text.find("\r\n"); at != std::string::npos;
             at = text.find("\r\n", at + 2)) {
            ++lines;
        }
        EXPECT_EQ(lines, static_cast<size_t>(std::min(count, 6))) << count;
        EXPECT_EQ(text.substr(0, 10), "10.0.0.1\r\n");
    }
}

TEST(LocalAddresses, ThisHostListsItsAddressesWithinTheLimit) {
    std::string text = "old";
    listLocalAddresses(text);
    EXPECT_NE(text, "old");
    EXPECT_LE(text.size(), 6u * 17u);
    if (!text.empty()) {
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    }
}

} // namespace
