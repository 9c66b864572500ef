#pragma once

#include <string>

constexpr int kMaxListedAddresses = 6;

// One "a.b.c.d\r\n" line per IPv4 address of a host entry's null-ended list
// (network byte order), at most six of them.
std::string addressLines(const char* const* addressList);

// This host's IPv4 addresses for the server's waiting message; empty when the
// host name or its lookup fails.
void listLocalAddresses(std::string& text);
