#include "cli/session.h"

#include <iostream>

int main() {
    std::ios::sync_with_stdio(false);
    CliSession session(std::cout);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!session.execute(line)) {
            break;
        }
        std::cout.flush();
    }
    return session.anyError() ? 1 : 0;
}
