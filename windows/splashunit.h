// The splash window: the start-up picture with its own transparency.
#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

class TFormSplash : public QWidget {
    Q_OBJECT

public:
    explicit TFormSplash(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;

    void FormCreate();
    void loadSplashImage();
    // Sizes the window to the bitmap and shows the bitmap blended with what lies behind.
    void applyAlphaBitmap(const QImage &bitmap);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage frame;
};

extern TFormSplash *FormSplash;

// Whether the window system blends translucent windows with what lies behind them.
bool compositorRuns();
