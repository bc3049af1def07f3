// The pictures start-up shows, stored decoded beside their PNG forms (written by pipeloss_picgen), so start-up
// decodes no PNG and loads no image-format plug-in.
#pragma once

#include <cstdint>
#include <span>

// One zstd frame holding height rows of width premultiplied ARGB32 pixels (QImage::Format_ARGB32_Premultiplied
// in the machine's byte order), exactly what Qt makes of the PNG; each byte of it is stored XORed with
// ImageScrambleKey (texts/storedtexts.h), as the PNG arrays are.
struct StoredPicture {
    int width;
    int height;
    std::span<const std::uint8_t> frame;
};

extern const StoredPicture SplashPicture;
extern const StoredPicture AboutPicture;
extern const StoredPicture WindowIconPicture; // icons/pipeloss.png

// The normal, hover and disabled forms of a tool button's icon, named as icons/<name>.png.
struct StoredToolIcon {
    const char *name;
    StoredPicture normal, hot, disabled;
};

extern const std::span<const StoredToolIcon> StoredToolIcons;
