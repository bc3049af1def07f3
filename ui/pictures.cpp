// Stored pictures to QImage, QPixmap and QIcon: the pixels are decompressed straight into the image.
#include "ui/pictures.h"

#include "resources/storedpictures.h"
#include "texts/storedtexts.h"

#include <zstd.h>

#include <vector>

QImage storedImage(const StoredPicture &picture)
{
    QImage image(picture.width, picture.height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    const auto size = static_cast<std::size_t>(image.sizeInBytes());
    // The stored frame stays scrambled; a copy is unscrambled for the decompressor.
    std::vector<std::uint8_t> frame(picture.frame.begin(), picture.frame.end());
    for (std::uint8_t &b : frame)
        b ^= ImageScrambleKey;
    // The frame states its size; checking it first means a damaged frame never writes past the image.
    if (ZSTD_getFrameContentSize(frame.data(), frame.size()) != size)
        return {};
    const std::size_t written = ZSTD_decompress(image.bits(), size, frame.data(), frame.size());
    if (ZSTD_isError(written) || written != size)
        return {};
    return image;
}

QPixmap aboutPicture()
{
    // Kept as an image, which needs no application at exit; the windows' pixmaps share its pixels.
    static const QImage picture = storedImage(AboutPicture);
    return QPixmap::fromImage(picture);
}

QIcon storedToolIcon(QStringView name)
{
    for (const StoredToolIcon &tool : StoredToolIcons) {
        if (name != QLatin1StringView(tool.name))
            continue;
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(storedImage(tool.normal)), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(storedImage(tool.hot)), QIcon::Active);
        icon.addPixmap(QPixmap::fromImage(storedImage(tool.disabled)), QIcon::Disabled);
        return icon;
    }
    return {};
}

QIcon storedWindowIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(storedImage(WindowIconPicture)));
    return icon;
}
