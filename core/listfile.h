// Pipe-list files (".pipeloss"): a small JSON document, described in docs/list-file.md.
#pragma once

#include "core/coefficientstore.h"
#include "core/hazenwilliams.h"
#include "core/linedocument.h"
#include "core/pipelist.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

inline constexpr char ListFileFormat[] = "pipeloss-list";
// Version 2 adds the line; a list without one is still written as version 1, for older programs.
inline constexpr int ListFileVersion = 2;
inline constexpr int ListFileVersionWithoutLine = 1;
inline constexpr char ListFileSuffix[] = "pipeloss";
// A list of ten thousand pipes is about 6 MiB; a larger file is refused before it is read.
inline constexpr qint64 ListFileMaxSize = qint64{16} * 1024 * 1024;

struct ListDocument {
    QString title; // the optional project title; empty when none
    PipeList list;
    LineDocument line; // the line window's, as typed
};

// Why a file could not be opened as a list, in the terms the user is told.
enum class ListFileError {
    None,
    NotFound,
    IsDirectory,
    NotRegularFile,
    NoPermission,
    Unreadable, // any other failure of the system while opening or reading
    TooLarge,   // larger than ListFileMaxSize
    Empty,
    NotAList,          // not JSON beginning with an object, or without this program's format mark
    NewerVersion,      // the format mark with a version above ListFileVersion
    Damaged,           // not valid JSON
    Truncated,         // valid JSON so far, but the text ends too early
    Invalid,           // well-formed, but a value is missing or of the wrong type or range
    Impossible,        // a row's number the window never gives: C not a positive whole number, a bore or flow
                       // not above zero, a negative length
    CellsDisagree,     // a row's shown cells are not what its numbers give
    LineInvalid,       // the line: a value missing or of the wrong type, a cell under no known column
    LineUnknownChoice, // the line: an end, formula or support this version does not know
    LineFitting,       // the line: a fitting without a name, or a count not a whole number from 1
};

// What a list file held when this window read or wrote it, to notice a write by another program
// before saving over it. Its bytes, not its time: a time misses a change within its granularity,
// and a file touched without a change loses nothing when saved over.
struct ListFileStamp {
    bool known = false; // false: nothing read or written yet
    qint64 size = 0;
    QByteArray hash; // SHA-256 of the bytes
};

// The stamp of bytes just read from or written to a list file.
ListFileStamp listFileStamp(QByteArrayView bytes);
// True when path now holds other bytes than stamp says; a file gone or unreadable since holds nothing
// a save would destroy, and equal bytes with a newer time lose nothing either.
bool changedOnDisk(const ListFileStamp &stamp, const QString &path);

struct ListFileResult {
    ListFileError error = ListFileError::None;
    ListDocument document;
    int version = 0;      // NewerVersion: the file's format version
    QString where;        // Invalid … CellsDisagree and the Line kinds: the place, as "rows[2].flow_lps"
    QString systemReason; // Unreadable: the system's own words
    ListFileStamp stamp;  // readListFile: the file as read
    explicit operator bool() const { return error == ListFileError::None; }
};

// The document as the file's bytes: UTF-8 JSON, indented, ending with a line break.
QByteArray listFileBytes(const ListDocument &document);

// True for the kinds whose reason names a place in the file.
bool listFileErrorHasPlace(ListFileError error);

// The result cells the window shows for a row's numbers; a file's row must hold these.
ResultTexts rowResultTexts(const PipeRow &row);

// A document from a file's bytes. An accepted document written back with listFileBytes
// reads as the same rows, sum, title and line.
ListFileResult parseListFile(QByteArrayView bytes);

// The file at path, read only when it is a regular file no larger than ListFileMaxSize.
ListFileResult readListFile(const QString &path);

// Replaces path with bytes whole or not at all (a temporary file renamed over it).
SaveResult writeFileAtomically(const QString &path, const QByteArray &bytes);

// The reason a file was refused, in the program's language, with the detail the result carries.
QString listFileErrorText(const ListFileResult &result);
// The message for a list that could not be opened: what failed, the file, the reason, and that
// the list in the window stays as it was.
QString openFailureMessage(const QString &path, const ListFileResult &result);
// The message for a file that could not be written; headlineSlot says which kind of file.
QString writeFailureMessage(int headlineSlot, const QString &path, const SaveResult &result);
