/*
 * Splits the Windows command line and converts each argument from UTF-16 to UTF-8. The converter
 * joins surrogate pairs into code points and passes them to an encoder that writes one to four
 * bytes. It gives up on the whole text at the first unpaired surrogate.
 */
#include "windows/command_line.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#endif

namespace host {
namespace {

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The leading byte carries the highest bits and each following byte six more: 0x20AC becomes E2 82
// AC. Surrogates are not checked here, so the caller must have dealt with them.
void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

} // namespace

std::string utf16ToUtf8Strict(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit)) {
            if (i + 1 >= text.size() || !isLowSurrogate(text[i + 1]))
                return {};
            const char16_t low = text[++i];
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
        } else if (isLowSurrogate(unit)) {
            return {};
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

#ifdef _WIN32
std::vector<std::string> commandLineArguments() {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!split)
        return arguments;
    // The first element is the program path.
    for (int i = 1; i < count; ++i) {
        const std::wstring_view wide(split[i]);
        // An argument that cannot be converted stays in the list as an empty text, so the later
        // ones keep their positions. The cast relies on wchar_t being 16 bits wide on Windows.
        arguments.push_back(utf16ToUtf8Strict(
            std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size())));
    }
    // The array and its texts are one block, freed only after every argument has been copied.
    LocalFree(split);
    return arguments;
}
#endif

} // namespace host
