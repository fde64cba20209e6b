/*
 * Types a message into a label and converts between UTF-8, which labels hold, and UTF-16, which
 * sets the typing steps. TypeText converts the message once and passes each index to
 * AppendTextUnit, which turns the unit, or a completed surrogate pair, back into UTF-8.
 */
#include "flow/TypingRoutine.h"

namespace ws {

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            len = 2;
        } else if ((c >> 4) == 0xE) {
            len = 3;
        } else if ((c >> 3) == 0x1E) {
            len = 4;
        }
        if (len > 1) {
            bool ok = i + len <= s.size();
            // Keeps the payload bits of the lead byte, and each continuation byte then adds six.
            // For E2 82 AC the mask is 0x0F, so v goes 0x2, 0x82, 0x20AC.
            char32_t v = c & (0xFF >> (len + 1));
            for (size_t k = 1; ok && k < len; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + k]);
                ok = (cc >> 6) == 0x2;
                v = (v << 6) | (cc & 0x3F);
            }
            // A bad sequence uses up only its first byte, so decoding resumes at the very next
            // one. A cut-off E2 82 at the end gives two U+FFFD.
            if (ok && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) cp = v;
            else len = 1;
        }
        i += len;
        // Splits into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper bits give
        // 0xD83D and lower ten bits 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

namespace {
// Expects a valid code point; ToUtf8 replaces lone surrogates before calling it.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
bool High(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool Low(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
}  // namespace

std::string ToUtf8(std::u16string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t u = s[i];
        if (High(u) && i + 1 < s.size() && Low(s[i + 1])) {
            // Reverses the split in ToUtf16: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra increment then skips the second half.
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, (High(u) || Low(u)) ? 0xFFFD : u);
        }
    }
    return out;
}

void AppendTextUnit(UiText& label, const std::u16string& units, size_t i) {
    const char16_t u = units[i];
    if (High(u) && i + 1 < units.size() && Low(units[i + 1])) return;  // shows with its second half
    // Both halves are converted in one call, since ToUtf8 would turn each half alone into U+FFFD.
    if (Low(u) && i > 0 && High(units[i - 1])) label.text += ToUtf8(std::u16string_view(&units[i - 1], 2));
    else label.text += ToUtf8(std::u16string_view(&units[i], 1));
}

// The parameters are taken by value because the routine outlives the call: references could dangle
// after the first wait.
TimedRoutine TypeText(Ref<UiText> label, std::string message, float letterPause) {
    const std::u16string units = ToUtf16(message);
    for (size_t i = 0; i < units.size(); ++i) {
        AppendTextUnit(*label, units, i);
        co_await NextFrame();
        co_await WaitSeconds(letterPause);
    }
}

}  // namespace ws
