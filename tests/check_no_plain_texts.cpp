// Fails when a program holds any plain text of a texts file (one slot a line).
// Usage: check_no_plain_texts <program> <texts file>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool readAll(const char *path, std::string &bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool isLetterOrNonAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

// Short texts, and texts without a blank or a non-ASCII byte (single words, numbers, marks),
// could occur in a program by chance: symbol names, paths, format strings.
bool worthChecking(const std::string &text)
{
    const auto has = [&text](auto predicate) {
        return std::any_of(text.begin(), text.end(), [&](char c) { return predicate(static_cast<unsigned char>(c)); });
    };
    return text.size() >= 8 && has(isLetterOrNonAscii) && has([](unsigned char c) { return c == ' ' || c >= 0x80; });
}

} // namespace

int main(int argc, char **argv)
{
    std::string program, texts;
    if (argc != 3 || !readAll(argv[1], program) || !readAll(argv[2], texts)) {
        std::fprintf(stderr, "usage: check_no_plain_texts <program> <texts file> (both readable)\n");
        return 2;
    }
    std::vector<int> found;
    int checked = 0;
    std::size_t start = 0;
    for (int slot = 0; start < texts.size(); ++slot) {
        std::size_t end = texts.find('\n', start);
        if (end == std::string::npos)
            end = texts.size();
        std::string line = texts.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!worthChecking(line))
            continue;
        ++checked;
        const std::boyer_moore_horspool_searcher searcher(line.begin(), line.end());
        if (std::search(program.begin(), program.end(), searcher) != program.end())
            found.push_back(slot);
    }
    if (checked == 0) {
        std::fprintf(stderr, "no text of %s qualified for the check\n", argv[2]);
        return 1;
    }
    if (!found.empty()) {
        std::fprintf(stderr, "%s holds the plain texts of slots", argv[1]);
        for (std::size_t i = 0; i < found.size(); ++i)
            std::fprintf(stderr, "%s %d", i ? "," : "", found[i]);
        std::fprintf(stderr, "\n");
        return 1;
    }
    std::printf("%d texts checked; none is held in plain form\n", checked);
    return 0;
}
