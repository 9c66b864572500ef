/*
 * Turns the system's interface list into text with one dotted IPv4 address per line. The list is
 * filtered into copied addresses, which are then formatted, so it can be freed once the text is
 * built.
 */
#include "net/local_addresses.h"

#include <cstdint>

namespace {

constexpr uint32_t kLoopbackNet = 0x7F000000u;
constexpr uint32_t kClassAMask = 0xFF000000u;

bool reachableFromPeer(const ifaddrs& entry) {
    // An interface may have no address, so the null test must precede the family test; only
    // AF_INET entries may be cast to sockaddr_in.
    if (entry.ifa_addr == nullptr || entry.ifa_addr->sa_family != AF_INET ||
        (entry.ifa_flags & IFF_UP) == 0 || (entry.ifa_flags & IFF_LOOPBACK) != 0) {
        return false;
    }
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry.ifa_addr);
    return (ntohl(address->sin_addr.s_addr) & kClassAMask) != kLoopbackNet;
}

} // namespace

std::string addressLines(const std::vector<in_addr>& addresses) {
    std::string text;
    int count = 0;
    for (const in_addr& entry : addresses) {
        // Compared before it is raised, so exactly kMaxListedAddresses lines fit.
        if (count++ == kMaxListedAddresses) {
            break;
        }
        // In host order the top byte comes first: 0xC0A80105 gives 192.168.1.5.
        const uint32_t address = ntohl(entry.s_addr);
        text += std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
                std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF) +
                "\r\n";
    }
    return text;
}

std::vector<in_addr> reachableAddresses(const ifaddrs* interfaces) {
    std::vector<in_addr> found;
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        if (reachableFromPeer(*entry)) {
            found.push_back(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr);
        }
    }
    // The result is never empty: loopback stands in when no interface qualifies.
    if (found.empty()) {
        found.push_back(in_addr{htonl(INADDR_LOOPBACK)});
    }
    return found;
}

void listLocalAddresses(std::string& text) {
    WSADATA wsaData;
    WSAStartup(MAKEWORD(1, 1), &wsaData);
    text.clear();
    // The host name's own addresses are usually only the loopback one here,
    // which is of no use to the player who is to connect.
    ifaddrs* interfaces = nullptr;
    // On failure the caller gets the text already cleared above.
    if (getifaddrs(&interfaces) != 0) {
        return;
    }
    text = addressLines(reachableAddresses(interfaces));
    freeifaddrs(interfaces);
}
