// Finding and loading the modules. A loaded module is never unloaded: its windows live on.
#include "app/modules.h"

#include "texts/cs.h"
#include "texts/slotnames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPluginLoader>
#include <array>

static_assert(slot::ModuleSlotsEnd <= TextSlotCount, "the modules' slots lie beyond the text table");

QString moduleFileName(ProgramModule module)
{
    switch (module) {
    case ProgramModule::Sizing:
        return QLatin1String(PIPELOSS_SIZING_MODULE);
    case ProgramModule::Printing:
        return QLatin1String(PIPELOSS_PRINTING_MODULE);
    case ProgramModule::Line:
        return QLatin1String(PIPELOSS_LINE_MODULE);
    }
    return {};
}

QStringList moduleCandidates(ProgramModule module)
{
    const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QString name = moduleFileName(module);
    return {QDir::cleanPath(folder + QStringLiteral(PIPELOSS_MODULE_RELATIVE_DIR "/") + name),
            QDir::cleanPath(folder + QStringLiteral("modules/") + name),
            QDir::cleanPath(folder + QStringLiteral("../modules/") + name)};
}

ModuleLoad loadModuleRoot(ProgramModule module)
{
    static std::array<QPluginLoader *, 3> loaders{};
    QPluginLoader *&loader = loaders[std::size_t(module)];
    ModuleLoad load;
    if (loader && loader->isLoaded()) {
        load.root = loader->instance();
        load.file = loader->fileName();
        return load;
    }
    const QStringList candidates = moduleCandidates(module);
    load.file = candidates.first();
    load.missing = true;
    for (const QString &candidate : candidates)
        if (QFileInfo(candidate).isFile()) {
            load.file = candidate;
            load.missing = false;
            break;
        }
    if (load.missing)
        return load;
    if (!loader)
        loader = new QPluginLoader(QCoreApplication::instance());
    loader->setFileName(load.file);
    load.root = loader->instance();
    if (!load.root) {
        load.loaderReason = loader->errorString();
        loader->unload();
    }
    return load;
}

QString moduleFailureMessage(int headlineSlot, const ModuleLoad &load)
{
    QString reason = textSlot(load.missing ? slot::ModuleMissing : slot::ModuleNotLoaded);
    if (!load.missing && !load.loaderReason.isEmpty())
        reason += QStringLiteral(" (") + load.loaderReason + QStringLiteral(")");
    return textSlot(headlineSlot) + QStringLiteral("\n\n") + textSlot(slot::SaveFailureFile) + QLatin1Char(' ') +
           QDir::toNativeSeparators(load.file) + QLatin1Char('\n') + textSlot(slot::SaveFailureReason) +
           QLatin1Char(' ') + reason + QStringLiteral("\n\n") + textSlot(slot::ModuleRestWorks);
}

void showModuleFailure(QWidget *parent, int headlineSlot, const ModuleLoad &load)
{
    QMessageBox box(QMessageBox::Warning, textSlot(slot::ModuleFailureTitle), moduleFailureMessage(headlineSlot, load),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBoxModuleFailure"));
    box.exec();
}
