// pipeloss_textgen: writes the C++ source that holds the stored texts and the scrambled pictures.
#include "texts/cipher.h"
#include "texts/storedform.h"
#include "tools/writeoutput.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t SlotCount = 463; // TextSlotCount; this tool does not link Qt
constexpr std::size_t PassPhraseLength = 47;
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";

struct Options {
    std::string texts, passPhraseFile, scrambleKey, enciphered, about, splash, output;
};

[[noreturn]] void fail(const std::string &message)
{
    throw std::runtime_error(message);
}

const char Usage[] = "usage: pipeloss_textgen --texts FILE --pass-phrase-file FILE --scramble-key KEY\n"
                     "                        --enciphered 0|1 --about PNG --splash PNG --output FILE.cpp";

Options parseArguments(int argc, char **argv)
{
    Options o;
    const std::map<std::string_view, std::string *> names{{"--texts", &o.texts},
                                                          {"--pass-phrase-file", &o.passPhraseFile},
                                                          {"--scramble-key", &o.scrambleKey},
                                                          {"--enciphered", &o.enciphered},
                                                          {"--about", &o.about},
                                                          {"--splash", &o.splash},
                                                          {"--output", &o.output}};
    for (int i = 1; i < argc; i += 2) {
        const auto it = names.find(argv[i]);
        if (it == names.end() || i + 1 >= argc)
            fail(std::string("unexpected argument '") + argv[i] + "'\n" + Usage);
        *it->second = argv[i + 1];
    }
    for (const auto &[name, value] : names)
        if (value->empty())
            fail(std::string("missing ") + std::string(name) + "\n" + Usage);
    return o;
}

std::string readFile(const std::string &path, const char *what)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail(std::string("cannot read the ") + what + " '" + path + "'");
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool isValidUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        if (lead < 0x80)
            extra = 0;
        else if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
            extra = 2;
        else if (lead >= 0xF0 && lead <= 0xF4)
            extra = 3;
        else
            return false;
        if (i + extra >= s.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        if (extra > 0) {
            const auto second = static_cast<unsigned char>(s[i + 1]);
            if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F)     // overlong, surrogate
                || (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) // overlong, > U+10FFFF
                return false;
        }
        i += extra + 1;
    }
    return true;
}

// One text per line, line 1 = slot 0; a trailing CR (CR LF files) is dropped.
std::vector<std::string> readTexts(const std::string &path)
{
    const std::string content = readFile(path, "texts file");
    if (content.starts_with("\xEF\xBB\xBF"))
        fail(path + ": starts with a byte-order mark; save it as UTF-8 without one");
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() != SlotCount)
        fail(path + ": has " + std::to_string(lines.size()) + " lines; the text table needs exactly " +
             std::to_string(SlotCount) + ", one text per line");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string &line = lines[i];
        if (line.ends_with('\r'))
            line.pop_back();
        const std::string where = path + ":" + std::to_string(i + 1) + " (slot " + std::to_string(i) + "): ";
        for (const char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                fail(where + "contains a control character");
        if (!isValidUtf8(line))
            fail(where + "is not valid UTF-8");
    }
    return lines;
}

std::string readPassPhrase(const std::string &path)
{
    std::string phrase = readFile(path, "pass-phrase file");
    if (phrase.ends_with('\n'))
        phrase.pop_back();
    if (phrase.ends_with('\r'))
        phrase.pop_back();
    if (phrase.size() != PassPhraseLength)
        fail(path + ": the pass phrase has " + std::to_string(phrase.size()) + " characters; it must have " +
             std::to_string(PassPhraseLength));
    for (const char c : phrase)
        if (c < '!' || c > '~')
            fail(path + ": the pass phrase must be printable ASCII without spaces");
    return phrase;
}

std::uint8_t parseScrambleKey(const std::string &text)
{
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    const std::string digits = hex ? text.substr(2) : text;
    const std::string_view allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of(allowed) != std::string::npos)
        fail("scramble key '" + text + "' is not a byte: write 0 to 255 or 0x00 to 0xFF");
    const unsigned long value = std::stoul(digits, nullptr, hex ? 16 : 10);
    if (value > 0xFF)
        fail("scramble key '" + text + "' is not a byte: write 0 to 255 or 0x00 to 0xFF");
    return static_cast<std::uint8_t>(value);
}

std::string readPng(const std::string &path)
{
    std::string bytes = readFile(path, "picture");
    if (!bytes.starts_with(PngSignature))
        fail(path + ": is not a PNG file");
    return bytes;
}

// The texts are checked UTF-8, which the compiler keeps byte for byte; octal escapes
// have at most three digits, so a following digit never joins them.
std::string cppLiteral(std::string_view bytes)
{
    std::string out = "\"";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || c == '?') {
            out += '\\';
            out += c;
        } else if (b >= 0x20 && b != 0x7F) {
            out += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", b);
            out += escaped;
        }
    }
    return out + '"';
}

void writeByteArray(std::ostream &out, const char *name, std::string_view bytes, std::uint8_t key)
{
    out << "std::uint8_t " << name << "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02x,", static_cast<unsigned char>(bytes[i]) ^ key);
        out << (i % 16 == 0 ? "\n    " : "") << hex;
    }
    out << "\n};\n";
}

std::string generate(const Options &o)
{
    const std::vector<std::string> texts = readTexts(o.texts);
    const std::string passPhrase = readPassPhrase(o.passPhraseFile);
    const std::uint8_t key = parseScrambleKey(o.scrambleKey);
    if (o.enciphered != "0" && o.enciphered != "1")
        fail("--enciphered must be 0 or 1, not '" + o.enciphered + "'");
    const bool enciphered = o.enciphered == "1";
    const std::string about = readPng(o.about);
    const std::string splash = readPng(o.splash);

    std::ostringstream out;
    out << "// Written by pipeloss_textgen from " << std::filesystem::path(o.texts).filename().string()
        << "; edit that file, not this one.\n"
        << "#include \"texts/storedtexts.h\"\n\n"
        << "const bool TextsEnciphered = " << (enciphered ? "true" : "false") << ";\n"
        << "const std::string_view TextPassPhrase = " << cppLiteral(passPhrase) << ";\n"
        << "const std::uint8_t ImageScrambleKey = " << static_cast<unsigned>(key) << ";\n\n"
        << "const std::array<std::string_view, TextSlotCount> StoredForms = {\n";
    const textcipher::Key cipherKey = textcipher::deriveKey(passPhrase);
    const textcipher::Block iv = textcipher::startingVector(cipherKey);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string stored = enciphered ? textcipher::encipherText(cipherKey, iv, texts[i]) : texts[i];
        out << "    " << cppLiteral(stored) << ", // " << i << "\n";
    }
    out << "};\n\n"
        << "// Writable, so the pictures are unscrambled where they lie.\n"
        << "namespace {\n";
    writeByteArray(out, "AboutImageData", about, key);
    writeByteArray(out, "SplashImageData", splash, key);
    out << "} // namespace\n\n"
        << "TByteArr AboutImageBytes{AboutImageData};\n"
        << "TByteArr SplashImageBytes{SplashImageData};\n";
    return out.str();
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const Options options = parseArguments(argc, argv);
        writeOutput(options.output, generate(options));
        return 0;
    } catch (const std::exception &e) {
        std::cerr << "pipeloss_textgen: " << e.what() << "\n";
        return 1;
    }
}
