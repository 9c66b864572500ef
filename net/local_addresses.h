#pragma once

#include "platform/sockets.h"

#include <string>
#include <vector>

constexpr int kMaxListedAddresses = 6;

// One "a.b.c.d\r\n" line per address, at most six of them.
std::string addressLines(const std::vector<in_addr>& addresses);

// The IPv4 addresses that a peer may reach this host at: those of the
// interfaces in the list that are up, loopback left out, in list order;
// 127.0.0.1 when there is no other.
std::vector<in_addr> reachableAddresses(const ifaddrs* interfaces);

// This host's addresses for the server's waiting message; empty when its
// interfaces cannot be read.
void listLocalAddresses(std::string& text);
