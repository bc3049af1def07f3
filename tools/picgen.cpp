// pipeloss_picgen: writes the C++ source that holds the start-up pictures decoded, as zstd frames of the pixels
// Qt makes of each PNG, so the program itself decodes no PNG at start. The frames are scrambled as the PNG arrays
// are, so that no picture can be lifted from the program as a file.
#include "tools/scramblekey.h"
#include "tools/writeoutput.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <zstd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char Usage[] = "usage: pipeloss_picgen --output FILE.cpp --scramble-key KEY --splash PNG --about PNG\n"
                     "                       --window-icon PNG --icons DIR --tools NAME,NAME,...";

// Decompression is as fast at any level; the highest keeps the program small.
constexpr int CompressionLevel = 19;

[[noreturn]] void fail(const std::string &message)
{
    throw std::runtime_error(message);
}

struct Options {
    std::string output, scrambleKey, splash, about, windowIcon, icons, tools;
};

Options parseArguments(int argc, char **argv)
{
    Options o;
    const std::pair<const char *, std::string *> names[] = {
        {"--output", &o.output}, {"--scramble-key", &o.scrambleKey}, {"--splash", &o.splash},
        {"--about", &o.about},   {"--window-icon", &o.windowIcon},   {"--icons", &o.icons},
        {"--tools", &o.tools}};
    for (int i = 1; i < argc; i += 2) {
        std::string *target = nullptr;
        for (const auto &[name, value] : names)
            if (std::string(argv[i]) == name)
                target = value;
        if (!target || i + 1 >= argc)
            fail(std::string("unexpected argument '") + argv[i] + "'\n" + Usage);
        *target = argv[i + 1];
    }
    for (const auto &[name, value] : names)
        if (value->empty())
            fail(std::string("missing ") + name + "\n" + Usage);
    return o;
}

// What the program got from QPixmap::loadFromData or QIcon::addFile: the PNG decoded, then premultiplied.
QImage decode(const std::string &path)
{
    QImage image;
    if (!image.load(QString::fromStdString(path), "PNG"))
        fail(path + ": is not a readable PNG file");
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::string compress(const QImage &image, const std::string &path)
{
    if (image.bytesPerLine() != image.width() * 4)
        fail(path + ": rows are padded");
    const auto size = static_cast<std::size_t>(image.sizeInBytes());
    std::string frame(ZSTD_compressBound(size), '\0');
    const std::size_t written = ZSTD_compress(frame.data(), frame.size(), image.constBits(), size, CompressionLevel);
    if (ZSTD_isError(written))
        fail(path + ": " + ZSTD_getErrorName(written));
    frame.resize(written);
    return frame;
}

class Writer {
public:
    explicit Writer(std::uint8_t key) : key(key) {}

    // Defines the frame's bytes and returns the StoredPicture initialiser that refers to them.
    std::string picture(const std::string &path)
    {
        const QImage image = decode(path);
        const std::string frame = compress(image, path);
        const std::string name = "Frame" + std::to_string(count++);
        arrays << "constexpr std::uint8_t " << name << "[] = {";
        for (std::size_t i = 0; i < frame.size(); ++i) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02x,", static_cast<unsigned char>(frame[i]) ^ key);
            arrays << (i % 16 == 0 ? "\n    " : "") << hex;
        }
        arrays << "\n};\n";
        return "{" + std::to_string(image.width()) + ", " + std::to_string(image.height()) + ", " + name + "}";
    }

    std::string arraysText() const { return arrays.str(); }

private:
    std::uint8_t key;
    std::ostringstream arrays;
    int count = 0;
};

std::string generate(const Options &o)
{
    Writer writer(parseScrambleKey(o.scrambleKey));
    std::ostringstream definitions;
    definitions << "const StoredPicture SplashPicture" << writer.picture(o.splash) << ";\n"
                << "const StoredPicture AboutPicture" << writer.picture(o.about) << ";\n"
                << "const StoredPicture WindowIconPicture" << writer.picture(o.windowIcon) << ";\n\n";

    const QStringList tools = QString::fromStdString(o.tools).split(u',', Qt::SkipEmptyParts);
    if (tools.isEmpty())
        fail("--tools names no icon");
    definitions << "namespace {\nconstexpr StoredToolIcon ToolIcons[] = {\n";
    for (const QString &tool : tools) {
        const std::string base = (std::filesystem::path(o.icons) / tool.toStdString()).string();
        definitions << "    {\"" << tool.toStdString() << "\", " << writer.picture(base + ".png") << ", "
                    << writer.picture(base + "_hot.png") << ", " << writer.picture(base + "_disabled.png") << "},\n";
    }
    definitions << "};\n} // namespace\n\n"
                << "const std::span<const StoredToolIcon> StoredToolIcons{ToolIcons};\n";

    std::ostringstream out;
    out << "// Written by pipeloss_picgen from the PNG pictures in resources/; edit those, not this.\n"
        << "#include \"resources/storedpictures.h\"\n\n"
        << "namespace {\n"
        << writer.arraysText() << "} // namespace\n\n"
        << definitions.str();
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
        std::cerr << "pipeloss_picgen: " << e.what() << "\n";
        return 1;
    }
}
