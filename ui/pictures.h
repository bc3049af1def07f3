// The pictures start-up shows, made from their stored decoded forms without an image reader.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStringView>

struct StoredPicture;

// The picture in Format_ARGB32_Premultiplied, byte for byte what Qt makes of its PNG; a null image when the
// stored frame does not hold exactly its pixels.
QImage storedImage(const StoredPicture &picture);

// The help and about windows' picture, decoded once for both.
QPixmap aboutPicture();

// A tool button's icon: icons/<name>.png, <name>_hot.png on hover and <name>_disabled.png.
QIcon storedToolIcon(QStringView name);

// The main window's icon (icons/pipeloss.png).
QIcon storedWindowIcon();
