// Parts of the program kept in modules of their own and loaded on first use, so that the libraries
// only they need (Qt Charts, Qt Print Support) are not mapped while the program starts.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

enum class ProgramModule { Sizing, Printing, Line };

// The module's file name, and the files tried for it in order: the installed place beside the
// program, then the build tree's (next to the program, or one folder up for the tests).
QString moduleFileName(ProgramModule module);
QStringList moduleCandidates(ProgramModule module);

struct ModuleLoad {
    QObject *root = nullptr; // null when the module is missing or could not be loaded
    QString file;            // the file loaded or tried; the installed place when none exists
    bool missing = false;
    QString loaderReason; // the loader's own words when a file exists but did not load
};

// Loaded once and kept; a failed load is tried again on the next call.
ModuleLoad loadModuleRoot(ProgramModule module);

// The message for a module that is missing or unusable: headline, its file, the reason, and that
// the rest of the program keeps working. Modal over parent.
QString moduleFailureMessage(int headlineSlot, const ModuleLoad &load);
void showModuleFailure(QWidget *parent, int headlineSlot, const ModuleLoad &load);

// The module's entry point, or null after the message.
template <typename Interface> Interface *loadModule(ProgramModule module, int headlineSlot, QWidget *parent)
{
    ModuleLoad load = loadModuleRoot(module);
    auto *found = qobject_cast<Interface *>(load.root);
    if (!found) {
        load.root = nullptr; // another module under the expected name: reported as unloadable
        showModuleFailure(parent, headlineSlot, load);
    }
    return found;
}
