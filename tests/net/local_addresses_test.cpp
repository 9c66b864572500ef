/*
 * Covers the choice of this host's addresses and their output as text. reachableAddresses picks
 * from a linked list of interfaces, which InterfaceList builds by hand, and addressLines writes at
 * most six addresses, one to a line ending in CR LF. The last test runs listLocalAddresses on the
 * real interfaces, so it checks only the shape and length of the text.
 */
#include "net/local_addresses.h"
#include "platform/sockets.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

std::vector<in_addr> addresses(int count) {
    std::vector<in_addr> list(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        list[static_cast<size_t>(i)].s_addr = htonl(0x0A000001u + static_cast<uint32_t>(i));
    }
    return list;
}

std::string dotted(const std::vector<in_addr>& list) {
    std::string text;
    for (const in_addr& address : list) {
        // inet_ntoa returns a static buffer that the next call overwrites, so the text is copied
        // at once.
        text += std::string(inet_ntoa(address)) + " ";
    }
    return text;
}

// A hand-made interface list, as getifaddrs gives it.
class InterfaceList {
public:
    void add(const char* address, unsigned flags, sa_family_t family = AF_INET) {
        sockaddr_in& socketAddress = addresses_.emplace_back();
        socketAddress.sin_family = family;
        socketAddress.sin_addr.s_addr = inet_addr(address);
        ifaddrs& entry = entries_.emplace_back();
        entry.ifa_flags = flags;
        entry.ifa_addr = reinterpret_cast<sockaddr*>(&socketAddress);
        link();
    }
    void addWithoutAddress(unsigned flags) {
        entries_.emplace_back().ifa_flags = flags;
        link();
    }
    const ifaddrs* first() const { return entries_.empty() ? nullptr : &entries_.front(); }

private:
    void link() {
        // Relinks from the front after each addition; the newest entry was created zeroed, so its
        // null ifa_next ends the list.
        for (size_t i = 0; i + 1 < entries_.size(); ++i) {
            entries_[i].ifa_next = &entries_[i + 1];
        }
    }
    // Entries point into addresses_ and at one another. A deque keeps its elements in place when
    // it grows at the end; a vector could move them and leave those pointers dangling.
    std::deque<sockaddr_in> addresses_;
    std::deque<ifaddrs> entries_;
};

constexpr unsigned kUp = IFF_UP | IFF_RUNNING;

TEST(LocalAddresses, EachAddressIsALineOfDecimalOctets) {
    std::vector<in_addr> list(2);
    list[0].s_addr = inet_addr("192.168.0.17");
    list[1].s_addr = inet_addr("10.200.3.255");
    EXPECT_EQ(addressLines(list), "192.168.0.17\r\n10.200.3.255\r\n");
}

TEST(LocalAddresses, AnEmptyListGivesNoLines) {
    EXPECT_EQ(addressLines({}), "");
}

TEST(LocalAddresses, AHostWithSixOrMoreAddressesListsSixAndGoesOn) {
    for (int count : {5, 6, 7, 12}) {
        const std::string text = addressLines(addresses(count));
        size_t lines = 0;
        for (size_t at = text.find("\r\n"); at != std::string::npos;
             at = text.find("\r\n", at + 2)) {
            ++lines;
        }
        EXPECT_EQ(lines, static_cast<size_t>(std::min(count, 6))) << count;
        EXPECT_EQ(text.substr(0, 10), "10.0.0.1\r\n");
    }
}

TEST(LocalAddresses, OnlyIPv4AddressesOfInterfacesThatAreUpAndNotLoopback) {
    InterfaceList interfaces;
    interfaces.add("127.0.0.1", kUp | IFF_LOOPBACK);
    interfaces.add("192.168.1.20", kUp | IFF_BROADCAST);
    interfaces.add("10.1.2.3", IFF_BROADCAST);
    interfaces.add("0.0.0.0", kUp, AF_INET6);
    interfaces.addWithoutAddress(kUp);
    // Has no loopback flag, but the address itself is in the loopback range, so it is left out
    // too.
    interfaces.add("127.0.1.1", kUp);
    // IFF_UP without IFF_RUNNING is enough to be listed.
    interfaces.add("172.16.5.4", IFF_UP | IFF_POINTOPOINT);
    EXPECT_EQ(dotted(reachableAddresses(interfaces.first())), "192.168.1.20 172.16.5.4 ");
}

TEST(LocalAddresses, LoopbackIsListedOnlyWhenThereIsNoOther) {
    InterfaceList loopbackOnly;
    loopbackOnly.add("127.0.0.1", kUp | IFF_LOOPBACK);
    loopbackOnly.add("10.1.2.3", IFF_BROADCAST);
    EXPECT_EQ(dotted(reachableAddresses(loopbackOnly.first())), "127.0.0.1 ");
    EXPECT_EQ(dotted(reachableAddresses(nullptr)), "127.0.0.1 ");
}

TEST(LocalAddresses, ThisHostListsItsAddressesWithinTheLimit) {
    std::string text = "old";
    listLocalAddresses(text);
    ASSERT_FALSE(text.empty());
    // The longest line is 15 characters plus CR LF, 17 in all, and six lines are the limit.
    EXPECT_LE(text.size(), 6u * 17u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    WSACleanup();
}

} // namespace
