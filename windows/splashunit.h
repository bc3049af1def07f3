// The splash window: the start-up picture with its own transparency.
#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

#include <vector>

class QLabel;

class TFormSplash : public QWidget {
    Q_OBJECT

public:
    explicit TFormSplash(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;

    void FormCreate();
    // Sizes the window to the bitmap and shows the bitmap blended with what lies behind.
    void applyAlphaBitmap(QImage bitmap);
    // Handles events until the shown window is on the screen, for at most limitMs.
    void waitUntilOnScreen(int limitMs = 500);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The see-through rows of the picture, as rectangles, and what lies behind them, pixel after pixel.
    struct Behind {
        QList<QRect> areas;
        std::vector<QRgb> pixels;
    };
    void setUp(QImage bitmap);
    QImage blended(QImage picture) const;

    QImage frame;  // what the window shows; dropped once painted
    QImage source; // the picture to blend again; null for the stored picture
    Behind behind;
    bool blendsItself = false; // over what lies behind, without a compositor
};
extern TFormSplash *FormSplash;

// Whether the window system blends translucent windows with what lies behind them.
bool compositorRuns();
