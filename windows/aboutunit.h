// The about card: picture, identity lines and a link; a click closes it.
#pragma once

#include <QDialog>

class QLabel;

class TFormAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFormAbout(QWidget *parent = nullptr);

    QLabel *ImageA = nullptr;
    QLabel *LabelAboutHeader = nullptr, *LabelAboutVersion = nullptr, *LabelAboutAuthor = nullptr,
           *LabelAboutTitle = nullptr, *LabelAboutDate = nullptr, *LabelAboutLicense1 = nullptr,
           *LabelAboutLicense2 = nullptr;
    QLabel *JLabelAboutLink = nullptr;

    void FormCreate();
    void setTexts();
    void FormClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void createControls();
    bool pressed = false; // a left press inside the card, waiting for its release
};

extern TFormAbout *FormAbout;
