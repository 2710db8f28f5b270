#include "platform/core/TextCodec.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace tk {

namespace {

constexpr const char* kAnsiCodePage = "GB18030";
constexpr const char* kWideCode =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// One conversion descriptor per thread and direction: iconv descriptors keep
// shift state and must not be shared between threads.
class Converter
{
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts in to out. On a sequence that cannot be converted, `bad` is
    // called with the position of the offending input and gives the number
    // of input bytes to skip; the replacement is appended by the caller.
    template <class OnBad> void run(const char* in, std::size_t inLeft, std::string& out, OnBad bad)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char chunk[1024];
        char* src = const_cast<char*>(in);
        while (inLeft > 0) {
            char* dst = chunk;
            std::size_t dstLeft = sizeof chunk;
            const std::size_t r = iconv(cd_, &src, &inLeft, &dst, &dstLeft);
            out.append(chunk, std::size_t(dst - chunk));
            if (r != std::size_t(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ (not convertible) or EINVAL (cut short at the end).
            const std::size_t skip = bad(src, inLeft, out);
            const std::size_t step = skip < inLeft ? skip : inLeft;
            src += step;
            inLeft -= step;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = chunk;
        std::size_t dstLeft = sizeof chunk;
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
        out.append(chunk, std::size_t(dst - chunk));
    }

private:
    iconv_t cd_;
};

Converter& toAnsi()
{
    thread_local Converter c(kAnsiCodePage, kWideCode);
    return c;
}

Converter& toWide()
{
    thread_local Converter c(kWideCode, kAnsiCodePage);
    return c;
}

bool isHighSurrogate(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

std::string WideToAnsi(std::u16string_view text)
{
    std::string out;
    if (text.empty())
        return out;
    // Unpaired surrogates are replaced before conversion, so iconv sees only
    // valid UTF-16 and every position maps to whole units.
    std::u16string clean(text);
    for (std::size_t i = 0; i < clean.size(); ++i) {
        if (isHighSurrogate(clean[i]) && i + 1 < clean.size() && isLowSurrogate(clean[i + 1]))
            ++i;
        else if (isHighSurrogate(clean[i]) || isLowSurrogate(clean[i]))
            clean[i] = u'?';
    }
    Converter& c = toAnsi();
    if (!c.ok()) {
        // Without the code page only ASCII can be given faithfully.
        for (char16_t u : clean)
            out.push_back(u < 0x80 ? char(u) : '?');
        return out;
    }
    out.reserve(clean.size() * 2);
    c.run(reinterpret_cast<const char*>(clean.data()), clean.size() * 2, out,
          [](const char* at, std::size_t left, std::string& o) {
              o.push_back('?');
              // A character GB18030 lacks (none are known): skip it whole,
              // both units of a surrogate pair.
              char16_t unit;
              std::memcpy(&unit, at, 2);
              return isHighSurrogate(unit) && left >= 4 ? std::size_t(4) : std::size_t(2);
          });
    return out;
}

std::u16string AnsiToWide(std::string_view text)
{
    std::u16string result;
    if (text.empty())
        return result;
    std::string bytes;
    Converter& c = toWide();
    if (!c.ok()) {
        for (unsigned char b : text)
            result.push_back(b < 0x80 ? char16_t(b) : u'\uFFFD');
        return result;
    }
    bytes.reserve(text.size() * 2);
    c.run(text.data(), text.size(), bytes, [](const char*, std::size_t, std::string& o) {
        const char16_t r = u'\uFFFD';
        o.append(reinterpret_cast<const char*>(&r), 2);
        return std::size_t(1);
    });
    result.resize(bytes.size() / 2);
    std::memcpy(result.data(), bytes.data(), result.size() * 2);
    return result;
}

} // namespace tk
