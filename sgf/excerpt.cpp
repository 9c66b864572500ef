#include "sgf/excerpt.h"

namespace sgf {

namespace {

// The length of the well-formed UTF-8 sequence of a printable character at
// the start of text, 0 when there is none.
size_t printableLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return lead >= 0x20 && lead != 0x7f ? 1 : 0;
    }
    const size_t length = lead >= 0xC2 && lead < 0xE0   ? 2
                          : lead >= 0xE0 && lead < 0xF0 ? 3
                          : lead >= 0xF0 && lead < 0xF5 ? 4
                                                        : 0;
    if (length == 0 || text.size() < length) {
        return 0;
    }
    uint32_t code = lead & (0x7f >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = code << 6 | (next & 0x3f);
    }
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool control = code >= 0x80 && code < 0xA0;
    const bool surrogate = code >= 0xD800 && code < 0xE000;
    return code < smallest[length] || code > 0x10FFFF || control || surrogate ? 0 : length;
}

std::string escaped(unsigned char byte) {
    switch (byte) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        const char digits[] = "0123456789abcdef";
        return {'\\', 'x', digits[byte >> 4], digits[byte & 0xf]};
    }
}

} // namespace

std::string excerpt(std::string_view text, size_t longest) {
    std::string quoted;
    size_t characters = 0;
    for (size_t at = 0; at < text.size(); ++characters) {
        if (characters == longest) {
            return quoted + "...";
        }
        const size_t length = printableLength(text.substr(at));
        if (length == 0) {
            quoted += escaped(static_cast<unsigned char>(text[at]));
            ++at;
        } else {
            quoted += text.substr(at, length);
            at += length;
        }
    }
    return quoted;
}

} // namespace sgf
