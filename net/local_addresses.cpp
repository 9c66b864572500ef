#include "net/local_addresses.h"

#include "platform/sockets.h"

#include <cstdint>
#include <cstring>

std::string addressLines(const char* const* addressList) {
    std::string text;
    for (int count = 0; addressList[count] != nullptr && count < kMaxListedAddresses; ++count) {
        uint32_t networkOrder;
        std::memcpy(&networkOrder, addressList[count], sizeof networkOrder);
        const uint32_t address = ntohl(networkOrder);
        text += std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
                std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF) +
                "\r\n";
    }
    return text;
}

void listLocalAddresses(std::string& text) {
    WSADATA wsaData;
    WSAStartup(MAKEWORD(1, 1), &wsaData);
    text.clear();
    char name[100];
    if (gethostname(name, 100) != 0) {
        return;
    }
    name[sizeof name - 1] = '\0';
    if (name[0] == '\0') {
        return;
    }
    const hostent* host = gethostbyname(name);
    if (host == nullptr || host->h_addrtype != AF_INET) {
        return;
    }
    text = addressLines(host->h_addr_list);
}
