// TFormSplash: per-pixel alpha through the compositor, or blended over the screen without one.
#include "windows/splashunit.h"

#include "resources/storedpictures.h"
#include "ui/pictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#ifdef PIPELOSS_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

TFormSplash *FormSplash = nullptr;

namespace {

#if defined(PIPELOSS_HAVE_XCB) && QT_CONFIG(xcb)
// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
bool xcbCompositorRuns()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t *connection = x11->connection();
    struct Free {
        void operator()(void *reply) const { std::free(reply); }
    };
    static constexpr char name[] = "_NET_WM_CM_S0";
    const std::unique_ptr<xcb_intern_atom_reply_t, Free> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, Free> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}
#else
// Without a way to ask, assume a bare X server: blending over the screen is never wrong.
bool xcbCompositorRuns()
{
    return false;
}
#endif

// QPainter's source-over of a premultiplied pixel over another, to the bit (qt_blend_argb32_on_argb32).
QRgb byteMul(QRgb x, uint a)
{
    uint t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return x | t;
}

QRgb sourceOver(QRgb source, QRgb destination)
{
    if (source >= 0xff000000)
        return source;
    if (source == 0)
        return destination;
    return source + byteMul(destination, qAlpha(~source));
}

constexpr int BandRows = 16;

// Rectangles around the runs of pixels with alpha below 255, row by row; opaque pixels inside them are copied too
// and blend to themselves.
QList<QRect> seeThroughAreas(const QImage &picture)
{
    QList<QRect> areas;
    QList<QRect> open; // the previous row's runs, grown downwards while the rows repeat
    QList<QRect> row;
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        row.clear();
        for (int x = 0; x < width;) {
            // Opaque pixels four at a time: the alpha of their AND is 255 only if each one's is.
            while (x + 4 <= width && (line[x] & line[x + 1] & line[x + 2] & line[x + 3]) >= 0xff000000u)
                x += 4;
            while (x < width && line[x] >= 0xff000000u)
                ++x;
            if (x == width)
                break;
            const int start = x;
            while (x < width && line[x] < 0xff000000u)
                ++x;
            row.append(QRect(start, y, x - start, 1));
        }
        // A band of rows with as many runs shares rectangles around them: fewer, slightly larger copies.
        bool joins = !open.isEmpty() && row.size() == open.size() && open.first().height() < BandRows;
        for (qsizetype i = 0; joins && i < row.size(); ++i)
            joins = row[i].left() <= open[i].right() + 1 && open[i].left() <= row[i].right() + 1;
        if (joins) {
            for (qsizetype i = 0; i < row.size(); ++i)
                open[i] |= row[i];
        } else {
            areas.append(open);
            open = row;
        }
    }
    areas.append(open);
    return areas;
}

std::size_t pixelCount(const QList<QRect> &areas)
{
    std::size_t count = 0;
    for (const QRect &area : areas)
        count += std::size_t(area.width()) * std::size_t(area.height());
    return count;
}

#if defined(PIPELOSS_HAVE_XCB) && QT_CONFIG(xcb)
// The areas straight from the X server's screen, every request sent before the first reply is awaited: one round
// trip however many areas. Only where the result is certain to equal QScreen::grabWindow's: one X screen at the
// origin, unscaled, 24-bit true colour in 32-bit little-endian pixels.
bool xcbGrab(QScreen *screen, QPoint at, const QList<QRect> &areas, std::vector<QRgb> &pixels)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || screen->devicePixelRatio() != 1.0 ||
        screen->geometry().topLeft() != QPoint(0, 0))
        return false;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const xcb_setup_t *setup = xcb_get_setup(connection);
    if (xcb_setup_roots_length(setup) != 1 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    const xcb_screen_t *root = xcb_setup_roots_iterator(setup).data;
    if (root->root_depth != 24)
        return false;
    bool pixelsOf32Bits = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24)
            pixelsOf32Bits = f.data->bits_per_pixel == 32;
    bool rgb = false;
    for (auto d = xcb_screen_allowed_depths_iterator(root); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == root->root_visual)
                rgb = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xff0000 &&
                      v.data->green_mask == 0xff00 && v.data->blue_mask == 0xff;
    if (!pixelsOf32Bits || !rgb)
        return false;

    std::vector<xcb_get_image_cookie_t> cookies;
    cookies.reserve(std::size_t(areas.size()));
    for (const QRect &area : areas)
        cookies.push_back(xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root->root, int16_t(at.x() + area.x()),
                                        int16_t(at.y() + area.y()), uint16_t(area.width()), uint16_t(area.height()),
                                        ~0u));
    struct Free {
        void operator()(void *p) const { std::free(p); }
    };
    pixels.resize(pixelCount(areas));
    bool complete = true;
    QRgb *out = pixels.data();
    for (qsizetype i = 0; i < areas.size(); ++i) {
        xcb_generic_error_t *error = nullptr;
        const std::unique_ptr<xcb_get_image_reply_t, Free> reply(xcb_get_image_reply(connection, cookies[i], &error));
        std::free(error);
        const std::size_t count = std::size_t(areas[i].width()) * std::size_t(areas[i].height());
        if (!reply || std::size_t(xcb_get_image_data_length(reply.get())) != count * 4) {
            complete = false; // every reply is still read, so none is left waiting
            continue;
        }
        const uint8_t *data = xcb_get_image_data(reply.get());
        for (std::size_t k = 0; k < count; ++k, ++out) {
            QRgb p;
            std::memcpy(&p, data + 4 * k, 4);
            *out = p | 0xff000000; // the unused byte, as Qt's own grab fills it
        }
    }
    if (!complete)
        pixels.clear();
    return true;
}
#else
bool xcbGrab(QScreen *, QPoint, const QList<QRect> &, std::vector<QRgb> &)
{
    return false;
}
#endif

// What lies behind each see-through pixel (at is the window's place): the screen's pixel blended over the window
// colour as QPainter does, or the colour alone where the screen could not be copied.
std::vector<QRgb> grabBehind(QScreen *screen, QPoint at, const QList<QRect> &areas, QRgb colour)
{
    std::vector<QRgb> pixels;
    if (areas.isEmpty())
        return pixels;
    const QRect screenArea = screen->geometry();
    if (!xcbGrab(screen, at, areas, pixels)) {
        // One grab of the rectangle around every area.
        QRect bounds;
        for (const QRect &area : areas)
            bounds |= area;
        const QPixmap grabbed =
            screen->grabWindow(0, at.x() - screenArea.x() + bounds.x(), at.y() - screenArea.y() + bounds.y(),
                               bounds.width(), bounds.height());
        if (!grabbed.isNull()) {
            QImage under(bounds.size(), QImage::Format_ARGB32_Premultiplied);
            under.fill(colour);
            QPainter(&under).drawPixmap(0, 0, grabbed);
            pixels.reserve(pixelCount(areas));
            for (const QRect &area : areas)
                for (int y = area.top(); y <= area.bottom(); ++y) {
                    const auto *line = reinterpret_cast<const QRgb *>(under.constScanLine(y - bounds.y()));
                    pixels.insert(pixels.end(), line + area.left() - bounds.x(), line + area.right() + 1 - bounds.x());
                }
        }
    }
    if (pixels.empty())
        pixels.assign(pixelCount(areas), colour);
    return pixels;
}
} // namespace

bool compositorRuns()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return xcbCompositorRuns();
    // These always composite; offscreen, framebuffer and VNC platforms never do.
    return platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("windows") ||
           platform == QLatin1String("cocoa");
}

TFormSplash::TFormSplash(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormSplash"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Holds what the window shows, sharing its pixels; the window paints them itself.
    Image1->hide();
    FormCreate();
}

void TFormSplash::FormCreate()
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // A later paint decodes the stored picture again, so no copy of it is kept.
    setUp(storedImage(SplashPicture));
}

void TFormSplash::applyAlphaBitmap(QImage bitmap)
{
    source = bitmap;
    setUp(std::move(bitmap));
}

// Start-up handles no events while it builds the windows, so a splash painted before the window system has put
// it on the screen would stay blank until it closes; a window manager takes a moment to map it.
void TFormSplash::waitUntilOnScreen(int limitMs)
{
    const QWindow *window = windowHandle();
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(limitMs);
    while (window && !window->isExposed() && limit.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TFormSplash::setUp(QImage bitmap)
{
    setFixedSize(bitmap.size());
    Image1->setGeometry(rect());
    QScreen *where = screen();
    move(where->availableGeometry().center() - rect().center());

    blendsItself = !compositorRuns();
    behind = {};
    if (blendsItself) {
        // Nothing blends the window with the screen, so blend the picture over a copy of what lies behind it;
        // where the copy is missing, over the window colour.
        bitmap = std::move(bitmap).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        behind.areas = seeThroughAreas(bitmap);
        behind.pixels = grabBehind(where, pos(), behind.areas, palette().color(QPalette::Window).rgba());
    } else {
        // Takes effect only before the native window exists, as it does here.
        setAttribute(Qt::WA_TranslucentBackground);
    }
    frame = blended(std::move(bitmap));
    // No opaque-pixel scan, which would also copy the pixels.
    Image1->setPixmap(QPixmap::fromImage(frame, Qt::NoOpaqueDetection));
    update();
}

QImage TFormSplash::blended(QImage picture) const
{
    if (!blendsItself)
        return picture;
    // The result is exactly QPainter's source-over blend of the picture over the copy.
    std::size_t i = 0;
    for (const QRect &area : behind.areas)
        for (int y = area.top(); y <= area.bottom(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = area.left(); x <= area.right(); ++x, ++i)
                line[x] = sourceOver(line[x], behind.pixels[i]);
        }
    return picture;
}

void TFormSplash::paintEvent(QPaintEvent *)
{
    if (frame.isNull())
        frame = blended(source.isNull() ? storedImage(SplashPicture) : source);
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, frame);
    }
    // The window system keeps what was painted; a later paint makes the frame again.
    frame = QImage();
    Image1->clear();
}
