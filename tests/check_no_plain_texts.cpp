// Fails when a program holds any plain text of its texts files (one slot a line), one file per language.
// Usage: check_no_plain_texts <program> <texts file>...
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

struct Findings {
    int checked = 0;
    std::vector<int> found; // slots
};

Findings search(const std::string &program, const std::string &texts)
{
    Findings f;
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
        ++f.checked;
        const std::boyer_moore_horspool_searcher searcher(line.begin(), line.end());
        if (std::search(program.begin(), program.end(), searcher) != program.end())
            f.found.push_back(slot);
    }
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    std::string program;
    if (argc < 3 || !readAll(argv[1], program)) {
        std::fprintf(stderr, "usage: check_no_plain_texts <program> <texts file>... (all readable)\n");
        return 2;
    }
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        std::string texts;
        if (!readAll(argv[i], texts)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 2;
        }
        const Findings f = search(program, texts);
        if (f.checked == 0) {
            std::fprintf(stderr, "no text of %s qualified for the check\n", argv[i]);
            status = 1;
        } else if (!f.found.empty()) {
            std::fprintf(stderr, "%s holds the plain texts of slots", argv[1]);
            for (std::size_t k = 0; k < f.found.size(); ++k)
                std::fprintf(stderr, "%s %d", k ? "," : "", f.found[k]);
            std::fprintf(stderr, " of %s\n", argv[i]);
            status = 1;
        } else {
            std::printf("%s: %d texts checked; none is held in plain form\n", argv[i], f.checked);
        }
    }
    return status;
}
