// TMainForm: the list kept in files: open, save, recent files, the session file written after every
// change, the question before unsaved pipes go, and the CSV export.
#include "main/mainunit.h"

#include "core/csvexport.h"
#include "core/session.h"
#include "texts/cs.h"
#include "texts/slotnames.h"
#include "ui/controls.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace {

constexpr char StoreName[] = "pipeloss";
constexpr char RecentKey[] = "files/recent";
constexpr char FolderKey[] = "files/folder";
constexpr int RecentCount = 8;
// Wide enough for the icon and the arrow that opens the menu.
constexpr int MenuButtonWidth = 74;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// A warning with a name tests find it by.
void warn(QWidget *parent, const char *name, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setObjectName(QLatin1String(name));
    box.exec();
}

// Asked before a save over a file that no longer holds what this window read or wrote there:
// another program saved it meanwhile.
enum class OverChanged { Overwrite, SaveAs, Cancel };

OverChanged askOverChangedFile(QWidget *parent, const QString &path)
{
    QMessageBox box(QMessageBox::Warning, textSlot(slot::ListChangedTitle),
                    textSlot(slot::ListChangedQuestion) + QStringLiteral("\n\n") + textSlot(slot::SaveFailureFile) +
                        QLatin1Char(' ') + shown(path),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("MessageBoxFileChanged"));
    QPushButton *overwrite = box.addButton(textSlot(slot::ListChangedOverwrite), QMessageBox::DestructiveRole);
    overwrite->setObjectName(QStringLiteral("ButtonOverwrite"));
    QPushButton *saveAs = box.addButton(textSlot(slot::ListChangedSaveAs), QMessageBox::AcceptRole);
    saveAs->setObjectName(QStringLiteral("ButtonSaveAs"));
    box.addButton(QMessageBox::Cancel);
    // The choice that loses nothing is the one Enter takes.
    box.setDefaultButton(saveAs);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == overwrite)
        return OverChanged::Overwrite;
    return box.clickedButton() == saveAs ? OverChanged::SaveAs : OverChanged::Cancel;
}

// The message for a list file that was not opened; the list in the window stays as it was.
void refuseListFile(QWidget *parent, const QString &path, const ListFileResult &read)
{
    warn(parent, "MessageBoxOpenFailure", textSlot(slot::ListOpenFailureTitle), openFailureMessage(shown(path), read));
}

} // namespace

TMainForm::~TMainForm() = default;

void TMainForm::createListFileMenus()
{
    for (QToolButton *button : {ToolButtonOpen, ToolButtonSave, ToolButtonReport}) {
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->setFixedSize(MenuButtonWidth, button->height());
    }
    const auto action = [this](QMenu *menu, const char *name) {
        QAction *a = named(menu->addAction(QString()), name);
        // Keys work while the menu is closed as well.
        addAction(a);
        return a;
    };

    MenuOpen = named(new QMenu(this), "MenuOpen");
    MenuOpen->setToolTipsVisible(true);
    ActionOpen = action(MenuOpen, "ActionOpen");
    ActionOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ActionOpenLast = action(MenuOpen, "ActionOpenLast");
    MenuOpen->addSeparator();
    ToolButtonOpen->setMenu(MenuOpen);
    connect(MenuOpen, &QMenu::aboutToShow, this, &TMainForm::fillOpenMenu);
    // Greyed only while the menu shows it: another run may leave a list behind at any time, and
    // its key then looks again.
    connect(MenuOpen, &QMenu::aboutToHide, ActionOpenLast, [this] { ActionOpenLast->setEnabled(true); });
    connect(ToolButtonOpen, &QToolButton::clicked, this, &TMainForm::ToolButtonOpenClick);
    connect(ActionOpen, &QAction::triggered, this, &TMainForm::ToolButtonOpenClick);
    connect(ActionOpenLast, &QAction::triggered, this, &TMainForm::openLastList);

    MenuSave = named(new QMenu(this), "MenuSave");
    ActionSave = action(MenuSave, "ActionSave");
    ActionSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ActionSaveAs = action(MenuSave, "ActionSaveAs");
    ActionSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    MenuSave->addSeparator();
    ActionExportCsv = action(MenuSave, "ActionExportCsv");
    ActionProjectTitle = action(MenuSave, "ActionProjectTitle");
    ToolButtonSave->setMenu(MenuSave);
    connect(ToolButtonSave, &QToolButton::clicked, this, &TMainForm::ToolButtonSaveClick);
    connect(ActionSave, &QAction::triggered, this, &TMainForm::saveList);
    connect(ActionSaveAs, &QAction::triggered, this, &TMainForm::saveListAs);
    connect(ActionExportCsv, &QAction::triggered, this, [this] {
        const QString path = askForFile(true, slot::ListCaptionExportCsv, slot::ListFilterCsv, "csv");
        if (!path.isEmpty())
            exportCsvFile(path);
    });
    connect(ActionProjectTitle, &QAction::triggered, this, [this] {
        bool ok = false;
        const QString title = QInputDialog::getText(this, textSlot(slot::ProgramName), textSlot(slot::ListTitleLabel),
                                                    QLineEdit::Normal, ProjectTitle, &ok)
                                  .trimmed();
        if (!ok || title == ProjectTitle)
            return;
        ProjectTitle = title;
        ListModified = true;
        listChanged();
    });

    MenuReport = named(new QMenu(this), "MenuReport");
    ActionReportPdf = action(MenuReport, "ActionReportPdf");
    ActionPrintPreview = action(MenuReport, "ActionPrintPreview");
    ActionPrint = action(MenuReport, "ActionPrint");
    MenuReport->addSeparator();
    ActionDarcyColumns = action(MenuReport, "ActionDarcyColumns");
    ActionDarcyColumns->setCheckable(true);
    ToolButtonReport->setMenu(MenuReport);
    connectReportMenu();

    // Every entry but the recent files and the two settings has a key; F10 and Down reach the menus too.
    ActionOpenLast->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    ActionExportCsv->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ActionReportPdf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    ActionPrintPreview->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    ActionPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
}

void TMainForm::setListFileTexts()
{
    ToolButtonOpen->setToolTip(textSlot(slot::ListToolOpen));
    ToolButtonSave->setToolTip(textSlot(slot::ListToolSave));
    ToolButtonReport->setToolTip(textSlot(slot::ListToolReport));
    ActionOpen->setText(textSlot(slot::ListMenuOpen));
    ActionOpenLast->setText(textSlot(slot::ListMenuOpenLast));
    ActionSave->setText(textSlot(slot::ListMenuSave));
    ActionSaveAs->setText(textSlot(slot::ListMenuSaveAs));
    ActionExportCsv->setText(textSlot(slot::ListMenuExportCsv));
    ActionProjectTitle->setText(textSlot(slot::ListMenuProjectTitle));
    ActionReportPdf->setText(textSlot(slot::ListMenuReportPdf));
    ActionPrintPreview->setText(textSlot(slot::ListMenuPrintPreview));
    ActionPrint->setText(textSlot(slot::ListMenuPrint));
    ActionDarcyColumns->setText(textSlot(slot::ListMenuDarcyColumns));
}

void TMainForm::fillOpenMenu()
{
    for (QAction *a : MenuOpen->actions())
        if (a->property("recent").isValid())
            delete a;
    ActionOpenLast->setEnabled(!lastListFile().isEmpty());
    const QStringList recent = recentListFiles();
    int n = 0;
    for (const QString &path : recent) {
        ++n;
        QAction *a = MenuOpen->addAction(QStringLiteral("&%1  ").arg(n) + QFileInfo(path).fileName());
        a->setObjectName(QStringLiteral("ActionRecent%1").arg(n));
        a->setToolTip(QDir::toNativeSeparators(path));
        a->setProperty("recent", path);
        connect(a, &QAction::triggered, this, [this, path] { openListFile(path); });
    }
    if (recent.isEmpty()) {
        QAction *none = MenuOpen->addAction(textSlot(slot::ListMenuNoRecent));
        none->setObjectName(QStringLiteral("ActionNoRecent"));
        none->setProperty("recent", QString());
        none->setEnabled(false);
    }
}

QString TMainForm::lastListFile() const
{
    return lastSessionFile(sessionFolder(), Session ? Session->path() : QString());
}

QStringList TMainForm::recentListFiles() const
{
    return QSettings(QLatin1String(StoreName), QLatin1String(StoreName)).value(QLatin1String(RecentKey)).toStringList();
}

void TMainForm::rememberRecent(const QString &path)
{
    QStringList recent = recentListFiles();
    recent.removeAll(path);
    if (!path.isEmpty())
        recent.prepend(path);
    while (recent.size() > RecentCount)
        recent.removeLast();
    QSettings(QLatin1String(StoreName), QLatin1String(StoreName)).setValue(QLatin1String(RecentKey), recent);
}

QString TMainForm::suggestedFolder() const
{
    QString folder = ListFilePath.isEmpty() ? QString() : QFileInfo(ListFilePath).absolutePath();
    if (folder.isEmpty())
        folder =
            QSettings(QLatin1String(StoreName), QLatin1String(StoreName)).value(QLatin1String(FolderKey)).toString();
    // Started from the menu, the working folder is the configuration folder: never offer it.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return folder;
}

// The toolkit's own file dialog or the desktop's, in the list's folder or the last one used; a
// new file is named after the list or its title. The suffix is added to a name typed without
// one before the dialog asks whether to replace a file.
QString TMainForm::askForFile(bool save, int captionSlot, int filterSlot, const char *suffix)
{
    QFileDialog dialog(this, textSlot(captionSlot), suggestedFolder(),
                       textSlot(filterSlot) + QStringLiteral(" (*.") + QLatin1String(suffix) + QLatin1Char(')'));
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QLatin1String(suffix));
    if (save) {
        QString name = ListFilePath.isEmpty() ? ProjectTitle : QFileInfo(ListFilePath).completeBaseName();
        for (const QChar bad : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
            name.replace(bad, u'-');
        if (name.trimmed().isEmpty())
            name = textSlot(slot::ListUntitled);
        dialog.selectFile(name.trimmed() + QLatin1Char('.') + QLatin1String(suffix));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString chosen = dialog.selectedFiles().front();
    QSettings(QLatin1String(StoreName), QLatin1String(StoreName))
        .setValue(QLatin1String(FolderKey), QFileInfo(chosen).absolutePath());
    return chosen;
}

ListDocument TMainForm::currentDocument() const
{
    return {ProjectTitle, Pipes, LineDoc};
}

void TMainForm::listChanged()
{
    updateHeader();
    if (Pipes.isEmpty() && LineDoc.isEmpty()) {
        if (Session)
            Session->remove();
        return;
    }
    if (!Session) {
        // A list discarded earlier in this run keeps its file, under a name this one must not take.
        qint64 ms = QDateTime::currentMSecsSinceEpoch();
        do
            Session = std::make_unique<SessionFile>(sessionFolder(), QCoreApplication::applicationPid(), ms++);
        while (QFileInfo::exists(Session->path()));
    }
    // A copy of the list goes to the writing thread once it is free: a long list costs the window
    // no wait for the disk, and quick changes one copy.
    Session->writeLater([this] { return currentDocument(); });
}

void TMainForm::setLineDocument(LineDocument document)
{
    if (document == LineDoc)
        return;
    LineDoc = std::move(document);
    ListModified = true;
    listChanged();
}

void TMainForm::showList(ListDocument document)
{
    Pipes = std::move(document.list);
    ProjectTitle = document.title;
    TotalHeadLossSum = Pipes.sum();
    StringGridPipes->clearSelection();
    StringGridPipes->setRowCount(int(Pipes.rows().size()) + 1);
    int row = 0;
    for (const PipeRow &pipe : Pipes.rows())
        setRowCells(row++, pipe.cells);
    setRowCells(row, Pipes.sumCells());
    StringGridPipes->setCurrentCell(-1, -1);
    StringGridPipes->scrollToTop();
    ButtonRemove->setEnabled(false);
    LineDoc = std::move(document.line);
    emit lineDocumentReplaced();
}

bool TMainForm::keepUnsavedPipes(int questionSlot)
{
    if (!hasUnsavedPipes())
        return true;
    QMessageBox box(QMessageBox::Question, textSlot(slot::ListUnsavedTitle), textSlot(questionSlot),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("MessageBoxUnsaved"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return saveList();
    case QMessageBox::Discard:
        // Left behind as at a crash, on offer as the last list; the next change starts a new file.
        Session.reset();
        return true;
    default:
        return false;
    }
}

bool TMainForm::openListFile(const QString &path)
{
    const ListFileResult read = readListFile(path);
    if (!read) {
        if (read.error == ListFileError::NotFound && recentListFiles().contains(path)) {
            QStringList recent = recentListFiles();
            recent.removeAll(path);
            QSettings(QLatin1String(StoreName), QLatin1String(StoreName)).setValue(QLatin1String(RecentKey), recent);
        }
        refuseListFile(this, path, read);
        return false;
    }
    if (!keepUnsavedPipes(slot::ListUnsavedOnOpen))
        return false;
    showList(read.document);
    ListFilePath = QFileInfo(path).absoluteFilePath();
    ListFileOnDisk = read.stamp;
    ListModified = false;
    rememberRecent(ListFilePath);
    listChanged();
    return true;
}

bool TMainForm::openLastList()
{
    const QString path = lastListFile();
    if (path.isEmpty())
        return false;
    const ListFileResult read = readListFile(path);
    if (!read) {
        refuseListFile(this, path, read);
        return false;
    }
    if (!keepUnsavedPipes(slot::ListUnsavedOnOpen))
        return false;
    // Never saved by the user: it comes back untitled and unsaved, kept from now on in this
    // run's own session file, so the one left behind can go.
    showList(read.document);
    ListFilePath.clear();
    ListFileOnDisk = {};
    ListModified = true;
    listChanged();
    if (Session)
        Session->flush();
    if (Session && QFileInfo::exists(Session->path()))
        QFile::remove(path);
    return true;
}

void TMainForm::ToolButtonOpenClick()
{
    const QString path = askForFile(false, slot::ListToolOpen, slot::ListFilterLists, ListFileSuffix);
    if (!path.isEmpty())
        openListFile(path);
}

void TMainForm::ToolButtonSaveClick()
{
    saveList();
}

bool TMainForm::saveList()
{
    return ListFilePath.isEmpty() ? saveListAs() : saveListFile(ListFilePath);
}

bool TMainForm::saveListAs()
{
    const QString path = askForFile(true, slot::ListCaptionSaveAs, slot::ListFilterLists, ListFileSuffix);
    return !path.isEmpty() && saveListFile(path);
}

bool TMainForm::saveListFile(const QString &path)
{
    // Another copy of the program may have saved its own list there since; opening is never refused.
    if (QFileInfo(path).absoluteFilePath() == ListFilePath && changedOnDisk(ListFileOnDisk, ListFilePath)) {
        switch (askOverChangedFile(this, path)) {
        case OverChanged::Overwrite:
            break;
        case OverChanged::SaveAs:
            return saveListAs();
        case OverChanged::Cancel:
            return false;
        }
    }
    const QByteArray bytes = listFileBytes(currentDocument());
    const SaveResult saved = writeFileAtomically(path, bytes);
    if (!saved) {
        warn(this, "MessageBoxSaveFailure", textSlot(slot::SaveFailureTitle),
             writeFailureMessage(slot::ListSaveFailureHeadline, shown(path), saved));
        return false;
    }
    ListFilePath = QFileInfo(path).absoluteFilePath();
    ListFileOnDisk = listFileStamp(bytes);
    ListModified = false;
    rememberRecent(ListFilePath);
    updateHeader();
    return true;
}

bool TMainForm::exportCsvFile(const QString &path)
{
    const SaveResult saved = writeFileAtomically(path, csvBytes(Pipes, QLocale::system().decimalPoint()));
    if (!saved) {
        warn(this, "MessageBoxSaveFailure", textSlot(slot::SaveFailureTitle),
             writeFailureMessage(slot::ListCsvFailureHeadline, shown(path), saved));
    }
    return bool(saved);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (!keepUnsavedPipes(slot::ListUnsavedOnClose)) {
        event->ignore();
        return;
    }
    // Saved or empty, nothing would be lost; discarded pipes stay on offer as the last list.
    if (Session && !hasUnsavedPipes())
        Session->remove();
    event->accept();
}
