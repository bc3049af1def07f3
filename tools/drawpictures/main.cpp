// main.cpp: writes every PNG picture of the program into the given resources folder
#include "drawing.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

namespace {

bool save(const QImage &image, const QString &path)
{
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
        std::fprintf(stderr, "drawpictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s  %dx%d\n", qPrintable(path), image.width(), image.height());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Text outlines need the font database, which needs a GUI application but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: drawpictures <resources folder>\n");
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.mkpath("icons") || !out.mkpath("hicolor")) {
        std::fprintf(stderr, "drawpictures: cannot create %s/icons\n", qPrintable(out.path()));
        return 1;
    }

    bool ok = save(drawAboutEmblem(160), out.filePath("about.png")) &&
              save(drawSplash(668), out.filePath("splash.png")) &&
              save(drawWindowIcon(256), out.filePath("icons/pipeloss.png"));
    // The desktop's icon theme: each size drawn at that size, not scaled down.
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        ok = ok && save(drawWindowIcon(size), out.filePath(QStringLiteral("hicolor/%1.png").arg(size)));

    const struct {
        Tool tool;
        const char *name;
    } tools[] = {{Tool::Settings, "settings"},
                 {Tool::Help, "help"},
                 {Tool::About, "about"},
                 {Tool::Sizing, "sizing"},
                 {Tool::Line, "line"}};
    for (const auto &t : tools) {
        const QImage normal = drawToolIcon(t.tool, normalPalette());
        const QString base = out.filePath(QStringLiteral("icons/") + t.name);
        ok = ok && save(normal, base + ".png") && save(drawToolIcon(t.tool, hotPalette()), base + "_hot.png") &&
             save(disabledLook(normal), base + "_disabled.png");
    }
    const struct {
        ListTool tool;
        const char *name;
    } listTools[] = {{ListTool::Open, "open"}, {ListTool::Save, "save"}, {ListTool::Report, "report"}};
    for (const auto &t : listTools) {
        const QImage normal = drawListToolIcon(t.tool, normalPalette());
        const QString base = out.filePath(QStringLiteral("icons/") + t.name);
        ok = ok && save(normal, base + ".png") && save(drawListToolIcon(t.tool, hotPalette()), base + "_hot.png") &&
             save(disabledLook(normal), base + "_disabled.png");
    }
    return ok ? 0 : 1;
}
