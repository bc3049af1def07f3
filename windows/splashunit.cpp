// TFormSplash: per-pixel alpha through the compositor, or blended over the screen without one.
#include "windows/splashunit.h"

#include "texts/cs.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#ifdef PIPELOSS_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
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
    // Holds the picture only; the window paints the frame made from it.
    Image1->hide();
    FormCreate();
}

void TFormSplash::FormCreate()
{
    loadSplashImage();
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    applyAlphaBitmap(Image1->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TFormSplash::loadSplashImage()
{
    QPixmap picture;
    picture.loadFromData(SplashImageBytes.data(), static_cast<uint>(SplashImageBytes.size()), "PNG");
    Image1->setPixmap(picture);
}

void TFormSplash::applyAlphaBitmap(const QImage &bitmap)
{
    setFixedSize(bitmap.size());
    Image1->setGeometry(rect());
    QScreen *where = screen();
    move(where->availableGeometry().center() - rect().center());

    if (compositorRuns()) {
        // Takes effect only before the native window exists, as it does here.
        setAttribute(Qt::WA_TranslucentBackground);
        frame = bitmap;
    } else {
        // Nothing blends the window with the screen, so blend the picture over a copy of
        // what lies behind it; where the copy is missing, over the window colour.
        frame = QImage(bitmap.size(), QImage::Format_ARGB32_Premultiplied);
        frame.fill(palette().color(QPalette::Window));
        const QRect screenArea = where->geometry();
        const QPixmap behind = where->grabWindow(0, x() - screenArea.x(), y() - screenArea.y(), width(), height());
        QPainter painter(&frame);
        if (!behind.isNull())
            painter.drawPixmap(0, 0, behind);
        painter.drawImage(0, 0, bitmap);
    }
    update();
}

void TFormSplash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, frame);
}
