// Pipe-list files: the JSON document, its checks on reading, and the atomic write.
#include "core/listfile.h"

#include "core/hazenwilliams.h"
#include "core/numbertext.h"
#include "core/savemessage.h"
#include "texts/cs.h"
#include "texts/keptlinetexts.h"
#include "texts/slotnames.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>

static_assert(slot::ListSlotsEnd <= TextSlotCount, "the list files' slots lie beyond the text table");
static_assert(slot::ListMoreSlotsEnd <= TextSlotCount, "the list files' slots lie beyond the text table");
static_assert(slot::KeptLineEnd <= TextSlotCount, "the kept line's slots lie beyond the text table");

namespace {

// The shown cells by column, under names that say their unit.
constexpr std::array<const char *, PipeColumnCount> CellKeys{
    "pipe", "length_m", "flow_lps", "velocity_mps", "gradient_m_per_m", "head_loss_m", "c"};

// The lists per family as the tabs have them (catalogue/selection.h SelectionListCounts).
constexpr std::array<int, FamilyCount> ListCounts{4, 2, 3, 2, 2, 3, 2};

// Generous for any list, small enough that an index stays an int.
constexpr double MaxListPosition = 1e6;
constexpr double MaxCoefficient = 10000;
// Far beyond any pipe, so that what passes stays a number the formulas take.
constexpr double MaxDiameter = 1e9; // mm
constexpr double MaxFlow = 1e12;    // L/s
constexpr double MaxLength = 1e12;  // m

// The first column whose cell is not what the window shows for the row's numbers, or -1. The
// description is not judged: it is in the language of the program that wrote the file.
int differingCell(const PipeRow &row)
{
    const ResultTexts results = rowResultTexts(row);
    // The typed length and flow may be written in more than one way ("850", "850.0").
    const auto typed = [](const QString &cell, double value) { return parseDecimal(cell) == value; };
    if (!typed(row.cells[ColumnLength], row.length))
        return ColumnLength;
    if (!typed(row.cells[ColumnFlow], row.flow))
        return ColumnFlow;
    if (row.cells[ColumnVelocity] != results.velocity)
        return ColumnVelocity;
    if (row.cells[ColumnGradient] != results.headLoss)
        return ColumnGradient;
    if (row.cells[ColumnHeadLoss] != results.totalHeadLoss)
        return ColumnHeadLoss;
    if (row.cells[ColumnCoefficient] != QString::number(row.coefficient))
        return ColumnCoefficient;
    return -1;
}

// JSON text of a string, escaped as the JSON reader expects.
QByteArray jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2);
}

// The shortest text that reads back as the same double.
QByteArray jsonNumber(double x)
{
    if (!std::isfinite(x))
        return QByteArrayLiteral("null");
    return QByteArray::number(x, 'g', QLocale::FloatingPointShortest);
}

// Written by hand rather than by QJsonDocument, which sorts the keys: the format mark comes
// first and each row reads in the order of the list's columns.
QByteArray rowText(const PipeRow &row)
{
    const PipeSelection &s = row.selection;
    const QByteArray indent = "      ";
    QByteArray text = "    {\n";
    const auto field = [&](const char *key, const QByteArray &value, bool last = false) {
        text += indent + '"' + key + "\": " + value + (last ? "\n" : ",\n");
    };
    field("family", jsonString(QLatin1String(FamilyCodes.at(std::size_t(s.family)))));
    QByteArrayList positions;
    for (const int p : s.positions)
        positions << QByteArray::number(p);
    field("positions", '[' + positions.join(", ") + ']');
    QByteArrayList items;
    for (const QString &item : s.items)
        items << jsonString(item);
    field("items", '[' + items.join(", ") + ']');
    if (s.family == FamilySt) {
        field("lined", s.lined ? "true" : "false");
        field("lining_mm", jsonNumber(s.liningThickness));
    }
    field("inner_diameter_mm", jsonNumber(row.innerDiameter));
    field("flow_lps", jsonNumber(row.flow));
    field("length_m", jsonNumber(row.length));
    field("c", QByteArray::number(row.coefficient));
    text += indent + "\"shown\": {\n";
    for (std::size_t c = 0; c < CellKeys.size(); ++c)
        text += indent + "  \"" + CellKeys[c] + "\": " + jsonString(row.cells[c]) +
                (c + 1 < CellKeys.size() ? ",\n" : "\n");
    text += indent + "}\n";
    return text + "    }";
}

// A string that UTF-8 can hold: "\ud800" alone is no character, and would not be written back as it was.
bool isText(const QJsonValue &value)
{
    return value.isString() && QStringView(value.toString()).isValidUtf16();
}

// Walks one document, remembering where the first bad value is.
class Reader {
public:
    ListFileError error = ListFileError::Invalid;
    QString where;

    bool fail(const QString &place, ListFileError kind = ListFileError::Invalid)
    {
        error = kind;
        where = place;
        return false;
    }

    std::optional<QString> string(const QJsonObject &object, const char *key, const QString &place)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!isText(value)) {
            fail(place + QLatin1Char('.') + QLatin1String(key));
            return std::nullopt;
        }
        return value.toString();
    }

    // A finite number from low to high.
    std::optional<double> number(const QJsonObject &object, const char *key, const QString &place, double low,
                                 double high)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        const double x = value.toDouble();
        if (!value.isDouble() || !std::isfinite(x) || x < low || x > high) {
            fail(place + QLatin1Char('.') + QLatin1String(key));
            return std::nullopt;
        }
        return x;
    }

    std::optional<int> integer(const QJsonObject &object, const char *key, const QString &place, double low,
                               double high)
    {
        const std::optional<double> x = number(object, key, place, low, high);
        if (!x || std::trunc(*x) != *x) {
            fail(place + QLatin1Char('.') + QLatin1String(key));
            return std::nullopt;
        }
        return int(*x);
    }

    // A length, bore or flow: a JSON number (else Invalid), finite, at most high, and above zero or,
    // where zero is allowed, not below it (else Impossible).
    std::optional<double> measure(const QJsonObject &object, const char *key, const QString &place, double high,
                                  bool zeroAllowed)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        const QString at = place + QLatin1Char('.') + QLatin1String(key);
        if (!value.isDouble()) {
            fail(at);
            return std::nullopt;
        }
        const double x = value.toDouble();
        if (!std::isfinite(x) || x > high || x < 0 || (x == 0 && !zeroAllowed)) {
            fail(at, ListFileError::Impossible);
            return std::nullopt;
        }
        return x;
    }

    // C: the settings take only positive whole numbers.
    std::optional<int> coefficient(const QJsonObject &object, const QString &place)
    {
        const QJsonValue value = object.value(QLatin1String("c"));
        const double x = value.toDouble();
        if (!value.isDouble()) {
            fail(place + QStringLiteral(".c"));
            return std::nullopt;
        }
        if (!std::isfinite(x) || x < 1 || x > MaxCoefficient || std::trunc(x) != x) {
            fail(place + QStringLiteral(".c"), ListFileError::Impossible);
            return std::nullopt;
        }
        return int(x);
    }

    bool row(const QJsonValue &value, const QString &place, PipeRow &row)
    {
        if (!value.isObject())
            return fail(place);
        const QJsonObject object = value.toObject();
        const std::optional<QString> code = string(object, "family", place);
        if (!code)
            return false;
        PipeSelection &s = row.selection;
        for (int f = 0; f < FamilyCount; ++f)
            if (*code == QLatin1String(FamilyCodes.at(std::size_t(f))))
                s.family = f;
        if (s.family == FamilyNone)
            return fail(place + QStringLiteral(".family"));
        const auto lists = qsizetype(ListCounts.at(std::size_t(s.family)));

        const QJsonValue positions = object.value(QLatin1String("positions"));
        if (!positions.isArray() || positions.toArray().size() != lists)
            return fail(place + QStringLiteral(".positions"));
        const QJsonArray positionArray = positions.toArray();
        for (qsizetype i = 0; i < lists; ++i) {
            const QJsonValue p = positionArray.at(i);
            const double x = p.toDouble();
            if (!p.isDouble() || !(x >= -1 && x <= MaxListPosition) || std::trunc(x) != x)
                return fail(place + QStringLiteral(".positions[%1]").arg(i));
            s.positions.push_back(int(x));
        }
        const QJsonValue items = object.value(QLatin1String("items"));
        if (!items.isArray() || items.toArray().size() != lists)
            return fail(place + QStringLiteral(".items"));
        const QJsonArray itemArray = items.toArray();
        for (qsizetype i = 0; i < lists; ++i) {
            if (!isText(itemArray.at(i)))
                return fail(place + QStringLiteral(".items[%1]").arg(i));
            s.items << itemArray.at(i).toString();
        }
        if (s.family == FamilySt) {
            const QJsonValue lined = object.value(QLatin1String("lined"));
            if (!lined.isBool())
                return fail(place + QStringLiteral(".lined"));
            s.lined = lined.toBool();
            const std::optional<double> lining = number(object, "lining_mm", place, 0, 1e6);
            if (!lining)
                return false;
            s.liningThickness = *lining;
        }

        // Numbers of the right type, then within what the window gives.
        const std::optional<double> diameter = measure(object, "inner_diameter_mm", place, MaxDiameter, false);
        const std::optional<double> flow = diameter ? measure(object, "flow_lps", place, MaxFlow, false) : std::nullopt;
        const std::optional<double> length = flow ? measure(object, "length_m", place, MaxLength, true) : std::nullopt;
        const std::optional<int> c = length ? coefficient(object, place) : std::nullopt;
        if (!c)
            return false;
        row.innerDiameter = *diameter;
        row.flow = *flow;
        row.length = *length;
        row.coefficient = *c;

        const QJsonValue shown = object.value(QLatin1String("shown"));
        if (!shown.isObject())
            return fail(place + QStringLiteral(".shown"));
        const QString shownPlace = place + QStringLiteral(".shown");
        for (std::size_t column = 0; column < CellKeys.size(); ++column) {
            const std::optional<QString> cell = string(shown.toObject(), CellKeys[column], shownPlace);
            if (!cell)
                return false;
            row.cells[column] = *cell;
        }
        // The sum adds the shown head losses, so each must be one of the program's numbers.
        const QString &headLoss = row.cells[ColumnHeadLoss];
        const std::optional<double> loss = parseDecimal(headLoss);
        if (headLoss.isEmpty() || !loss || !std::isfinite(*loss))
            return fail(shownPlace + QStringLiteral(".head_loss_m"));
        const int differs = differingCell(row);
        if (differs >= 0) {
            error = ListFileError::CellsDisagree;
            where = shownPlace + QLatin1Char('.') + QLatin1String(CellKeys[std::size_t(differs)]);
            return false;
        }
        return true;
    }
};

// The line's choices by the names the file gives them, in each enum's order.
constexpr std::array<const char *, 2> UpstreamNames{"reservoir", "pump"};
constexpr std::array<const char *, 2> DownstreamNames{"outlet", "tank"};
constexpr std::array<const char *, 2> FormulaNames{"hazen_williams", "darcy_weisbach"};
constexpr std::array<const char *, 3> SupportNames{"expansion_joints", "anchored_one_end", "anchored"};
static_assert(int(SizingFormula::HazenWilliams) == 0 && int(SizingFormula::DarcyWeisbach) == 1);
static_assert(int(PipeSupport::ExpansionJoints) == 0 && int(PipeSupport::Anchored) == 2);

// A fitting count far beyond any segment, small enough to stay an int.
constexpr double MaxFittingCount = 1e6;

template <std::size_t N, typename E> QByteArray choiceText(const std::array<const char *, N> &names, E value)
{
    return jsonString(QLatin1String(names.at(std::size_t(value))));
}

// Written in the order the window shows it: the ends, then the options, then the nodes. Only the
// cells typed are written; an absent one reads as empty.
QByteArray lineText(const LineDocument &line)
{
    QByteArray text = "  \"line\": {\n";
    const QByteArray indent = "    ";
    const auto field = [&](const char *key, const QByteArray &value) {
        text += indent + '"' + key + "\": " + value + ",\n";
    };
    field("upstream", choiceText(UpstreamNames, line.upstream));
    field("head_start_m", jsonString(line.headStart));
    QByteArrayList points;
    for (const LinePumpPointText &point : line.pump)
        points << "{\"flow_lps\": " + jsonString(point.flow) + ", \"head_m\": " + jsonString(point.head) + '}';
    field("pump", '[' + points.join(", ") + ']');
    field("sump_level_m", jsonString(line.sumpLevel));
    field("downstream", choiceText(DownstreamNames, line.downstream));
    field("flow_lps", jsonString(line.flow));
    field("head_end_m", jsonString(line.headEnd));
    field("formula", choiceText(FormulaNames, line.formula));
    field("closure_time_s", jsonString(line.closureTime));
    field("support", choiceText(SupportNames, line.support));
    QByteArrayList nodes;
    for (const LineDocumentRow &row : line.rows) {
        QByteArrayList cells;
        for (int c = 0; c < LineFileColumnCount; ++c)
            if (!row.cells.at(std::size_t(c)).isEmpty())
                cells << '"' + QByteArray(LineFileColumns[c]) + "\": " + jsonString(row.cells.at(std::size_t(c)));
        QByteArray node = indent + "  {\"cells\": {" + cells.join(", ") + '}';
        if (!row.fittings.empty()) {
            QByteArrayList fittings;
            for (const LineFitting &fitting : row.fittings)
                fittings << "{\"id\": " + jsonString(fitting.id) + ", \"count\": " + QByteArray::number(fitting.count) +
                                '}';
            node += ", \"fittings\": [" + fittings.join(", ") + ']';
        }
        nodes << node + '}';
    }
    text += nodes.isEmpty() ? indent + "\"nodes\": []\n"
                            : indent + "\"nodes\": [\n" + nodes.join(",\n") + '\n' + indent + "]\n";
    return text + "  },\n";
}

// Reads the line object; on a fault error and where say what and where.
class LineReader {
public:
    ListFileError error = ListFileError::None;
    QString where;

    bool fail(const QString &place, ListFileError kind = ListFileError::LineInvalid)
    {
        error = kind;
        where = place;
        return false;
    }

    bool text(const QJsonObject &object, const char *key, const QString &place, QString &out)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!isText(value))
            return fail(place + QLatin1Char('.') + QLatin1String(key));
        out = value.toString();
        return true;
    }

    template <std::size_t N, typename E>
    bool choice(const QJsonObject &object, const char *key, const std::array<const char *, N> &names, E &out)
    {
        const QString at = QStringLiteral("line.") + QLatin1String(key);
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isString())
            return fail(at);
        for (std::size_t i = 0; i < N; ++i)
            if (value.toString() == QLatin1String(names.at(i))) {
                out = E(i);
                return true;
            }
        return fail(at, ListFileError::LineUnknownChoice);
    }

    bool row(const QJsonValue &value, const QString &place, LineDocumentRow &row)
    {
        if (!value.isObject())
            return fail(place);
        const QJsonObject object = value.toObject();
        const QJsonValue cells = object.value(QLatin1String("cells"));
        if (!cells.isObject())
            return fail(place + QStringLiteral(".cells"));
        const QJsonObject cellObject = cells.toObject();
        // A cell under a column this version does not know would be lost on the next save.
        for (auto it = cellObject.begin(); it != cellObject.end(); ++it) {
            const auto column = std::find_if(std::begin(LineFileColumns), std::end(LineFileColumns),
                                             [&](const char *name) { return it.key() == QLatin1String(name); });
            const QString at = place + QStringLiteral(".cells.") + it.key();
            if (column == std::end(LineFileColumns) || !isText(it.value()))
                return fail(at);
            row.cells.at(std::size_t(column - std::begin(LineFileColumns))) = it.value().toString();
        }
        const QJsonValue fittings = object.value(QLatin1String("fittings"));
        if (fittings.isUndefined())
            return true;
        if (!fittings.isArray())
            return fail(place + QStringLiteral(".fittings"));
        const QJsonArray fittingArray = fittings.toArray();
        for (qsizetype i = 0; i < fittingArray.size(); ++i) {
            const QString at = place + QStringLiteral(".fittings[%1]").arg(i);
            if (!fittingArray.at(i).isObject())
                return fail(at);
            const QJsonObject fitting = fittingArray.at(i).toObject();
            const QJsonValue id = fitting.value(QLatin1String("id"));
            const QJsonValue count = fitting.value(QLatin1String("count"));
            if (!isText(id) || !count.isDouble())
                return fail(at + (isText(id) ? QStringLiteral(".count") : QStringLiteral(".id")));
            const double n = count.toDouble();
            if (id.toString().trimmed().isEmpty())
                return fail(at + QStringLiteral(".id"), ListFileError::LineFitting);
            if (!(n >= 1 && n <= MaxFittingCount) || std::trunc(n) != n)
                return fail(at + QStringLiteral(".count"), ListFileError::LineFitting);
            row.fittings.push_back({id.toString(), int(n)});
        }
        return true;
    }

    bool line(const QJsonValue &value, LineDocument &line)
    {
        const QString at = QStringLiteral("line");
        if (!value.isObject())
            return fail(at);
        const QJsonObject object = value.toObject();
        if (!choice(object, "upstream", UpstreamNames, line.upstream) ||
            !text(object, "head_start_m", at, line.headStart))
            return false;
        const QJsonValue pump = object.value(QLatin1String("pump"));
        if (!pump.isArray())
            return fail(at + QStringLiteral(".pump"));
        const QJsonArray points = pump.toArray();
        for (qsizetype i = 0; i < points.size(); ++i) {
            const QString place = at + QStringLiteral(".pump[%1]").arg(i);
            if (!points.at(i).isObject())
                return fail(place);
            LinePumpPointText point;
            if (!text(points.at(i).toObject(), "flow_lps", place, point.flow) ||
                !text(points.at(i).toObject(), "head_m", place, point.head))
                return false;
            line.pump.push_back(point);
        }
        if (!text(object, "sump_level_m", at, line.sumpLevel) ||
            !choice(object, "downstream", DownstreamNames, line.downstream) ||
            !text(object, "flow_lps", at, line.flow) || !text(object, "head_end_m", at, line.headEnd) ||
            !choice(object, "formula", FormulaNames, line.formula) ||
            !text(object, "closure_time_s", at, line.closureTime) ||
            !choice(object, "support", SupportNames, line.support))
            return false;
        const QJsonValue nodes = object.value(QLatin1String("nodes"));
        if (!nodes.isArray())
            return fail(at + QStringLiteral(".nodes"));
        const QJsonArray nodeArray = nodes.toArray();
        for (qsizetype i = 0; i < nodeArray.size(); ++i) {
            LineDocumentRow node;
            if (!row(nodeArray.at(i), at + QStringLiteral(".nodes[%1]").arg(i), node))
                return false;
            line.rows.push_back(std::move(node));
        }
        return true;
    }
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A UTF-8 byte-order mark and white space before the first character.
QByteArrayView withoutLead(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    qsizetype i = 0;
    while (i < bytes.size() && isSpace(bytes[i]))
        ++i;
    return bytes.sliced(i);
}

ListFileResult failed(ListFileError error)
{
    ListFileResult result;
    result.error = error;
    return result;
}

// The text ends inside the document: the reader stopped at its end, or in the last word or
// string of it (a cut "tru", "12e", "\u00", half of a character).
bool endsEarly(const QJsonParseError &error, QByteArrayView text)
{
    qsizetype end = text.size();
    while (end > 0 && isSpace(text[end - 1]))
        --end;
    switch (error.error) {
    case QJsonParseError::GarbageAtEnd:
    case QJsonParseError::DeepNesting:
    case QJsonParseError::DocumentTooLarge:
        return false;
    default:
        break;
    }
    if (error.offset >= end)
        return true;
    for (qsizetype i = std::max<qsizetype>(error.offset, 0); i < end; ++i)
        if (isSpace(text[i]) || QByteArrayView(",:[]{}").contains(text[i]))
            return false;
    return true;
}

ListFileError openError(QFileDevice::FileError error, int systemError)
{
    if (systemError == ENOENT || systemError == ENOTDIR)
        return ListFileError::NotFound;
    if (systemError == EACCES || systemError == EPERM)
        return ListFileError::NoPermission;
    if (systemError == EISDIR)
        return ListFileError::IsDirectory;
    return error == QFileDevice::NoError ? ListFileError::None : ListFileError::Unreadable;
}

int reasonSlot(ListFileError error)
{
    switch (error) {
    case ListFileError::NotFound:
        return slot::ListReasonNotFound;
    case ListFileError::IsDirectory:
        return slot::ReasonIsDirectory;
    case ListFileError::NotRegularFile:
        return slot::ReasonNotRegularFile;
    case ListFileError::NoPermission:
        return slot::ListReasonNoPermission;
    case ListFileError::TooLarge:
        return slot::ListReasonTooLarge;
    case ListFileError::Empty:
        return slot::ListReasonEmpty;
    case ListFileError::NotAList:
        return slot::ListReasonNotAList;
    case ListFileError::NewerVersion:
        return slot::ListReasonNewerVersion;
    case ListFileError::Damaged:
        return slot::ListReasonDamaged;
    case ListFileError::Truncated:
        return slot::ListReasonTruncated;
    case ListFileError::Invalid:
        return slot::ListReasonInvalid;
    case ListFileError::Impossible:
        return slot::ListReasonImpossible;
    case ListFileError::CellsDisagree:
        return slot::ListReasonCellsDisagree;
    case ListFileError::LineInvalid:
        return slot::ListReasonLineInvalid;
    case ListFileError::LineUnknownChoice:
        return slot::ListReasonLineUnknownChoice;
    case ListFileError::LineFitting:
        return slot::ListReasonLineFitting;
    case ListFileError::None:
    case ListFileError::Unreadable:
        break;
    }
    return slot::ListReasonUnreadable;
}

} // namespace

bool listFileErrorHasPlace(ListFileError error)
{
    switch (error) {
    case ListFileError::Invalid:
    case ListFileError::Impossible:
    case ListFileError::CellsDisagree:
    case ListFileError::LineInvalid:
    case ListFileError::LineUnknownChoice:
    case ListFileError::LineFitting:
        return true;
    default:
        return false;
    }
}

ResultTexts rowResultTexts(const PipeRow &row)
{
    CalculationInput in;
    in.innerDiameter = row.innerDiameter;
    in.flow = row.flow;
    in.flowInvalid = false;
    in.length = row.length;
    in.lengthInvalid = false;
    in.coefficient = row.coefficient;
    return resultTexts(in);
}

QByteArray listFileBytes(const ListDocument &document)
{
    QByteArray text = "{\n";
    text += "  \"format\": " + jsonString(QLatin1String(ListFileFormat)) + ",\n";
    const bool withLine = !document.line.isEmpty();
    text += "  \"version\": " + QByteArray::number(withLine ? ListFileVersion : ListFileVersionWithoutLine) + ",\n";
    text += "  \"program_version\": " + jsonString(QLatin1String(PIPELOSS_VERSION)) + ",\n";
    if (!document.title.isEmpty())
        text += "  \"title\": " + jsonString(document.title) + ",\n";
    QByteArrayList rows;
    for (const PipeRow &row : document.list.rows())
        rows << rowText(row);
    text += rows.isEmpty() ? QByteArray("  \"rows\": [],\n") : "  \"rows\": [\n" + rows.join(",\n") + "\n  ],\n";
    if (withLine)
        text += lineText(document.line);
    // For other readers; the program adds the rows up again.
    text += "  \"total_head_loss_m\": " + jsonString(document.list.sumCells()[ColumnHeadLoss]) + "\n";
    return text + "}\n";
}

ListFileResult parseListFile(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return failed(ListFileError::Empty);
    const QByteArrayView text = withoutLead(bytes);
    // Whatever does not even start like a JSON object is some other kind of file.
    if (text.isEmpty() || text.front() != '{')
        return failed(ListFileError::NotAList);

    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(text.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        return failed(endsEarly(error, text) ? ListFileError::Truncated : ListFileError::Damaged);
    const QJsonObject object = json.object();
    if (object.value(QLatin1String("format")).toString() != QLatin1String(ListFileFormat))
        return failed(ListFileError::NotAList);

    Reader reader;
    ListFileResult result;
    const std::optional<int> version = reader.integer(object, "version", QString(), 1, 1e9);
    if (!version) {
        result.error = ListFileError::Invalid;
        result.where = QStringLiteral("version");
        return result;
    }
    // A newer format may be laid out otherwise; nothing else in it is judged.
    if (*version > ListFileVersion) {
        result.error = ListFileError::NewerVersion;
        result.version = *version;
        return result;
    }
    const auto invalid = [&result](const QString &where, ListFileError error = ListFileError::Invalid) {
        result.error = error;
        result.where = where;
        result.document = {};
        return result;
    };

    const QJsonValue title = object.value(QLatin1String("title"));
    if (!title.isUndefined() && !isText(title))
        return invalid(QStringLiteral("title"));
    result.document.title = title.toString();
    const QJsonValue rows = object.value(QLatin1String("rows"));
    if (!rows.isArray())
        return invalid(QStringLiteral("rows"));
    const QJsonArray rowArray = rows.toArray();
    for (qsizetype i = 0; i < rowArray.size(); ++i) {
        PipeRow row;
        if (!reader.row(rowArray.at(i), QStringLiteral("rows[%1]").arg(i), row))
            return invalid(reader.where, reader.error);
        result.document.list.add(std::move(row));
    }
    // Version 1 had no line: a key of that name there is someone else's and stays unread.
    if (*version >= 2) {
        LineReader lineReader;
        if (!lineReader.line(object.value(QLatin1String("line")), result.document.line))
            return invalid(lineReader.where, lineReader.error);
    }
    return result;
}

ListFileResult readListFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return failed(ListFileError::IsDirectory);
    if (info.exists() && !info.isFile())
        return failed(ListFileError::NotRegularFile);
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        ListFileResult result = failed(openError(file.error(), errno));
        if (result.error == ListFileError::None)
            result.error = ListFileError::Unreadable;
        result.systemReason = file.errorString();
        return result;
    }
    // The size on disk may be wrong (a file still growing); the read stops one byte past the limit anyway.
    if (file.size() > ListFileMaxSize)
        return failed(ListFileError::TooLarge);
    const QByteArray bytes = file.read(ListFileMaxSize + 1);
    if (file.error() != QFileDevice::NoError) {
        ListFileResult result = failed(ListFileError::Unreadable);
        result.systemReason = file.errorString();
        return result;
    }
    if (bytes.size() > ListFileMaxSize)
        return failed(ListFileError::TooLarge);
    ListFileResult result = parseListFile(bytes);
    result.stamp = listFileStamp(bytes);
    return result;
}

ListFileStamp listFileStamp(QByteArrayView bytes)
{
    return {true, bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
}

bool changedOnDisk(const ListFileStamp &stamp, const QString &path)
{
    if (!stamp.known)
        return false;
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    if (info.size() != stamp.size)
        return true;
    // Same size: only the bytes tell, whatever the time says.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return !hash.addData(&file) || hash.result() != stamp.hash;
}

SaveResult writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (info.isDir())
        return {SaveFailure::IsDirectory, {}};
    if (info.exists() && !info.isFile())
        return {SaveFailure::NotRegularFile, {}};
    if (!info.absoluteDir().exists())
        return {SaveFailure::NoSuchDirectory, {}};
    QSaveFile file(path);
    // Never half a file: where no temporary file can be made beside it, the save fails.
    file.setDirectWriteFallback(false);
    errno = 0;
    const bool opened = file.open(QIODevice::WriteOnly);
    int error = errno;
    if (opened && file.write(bytes) == bytes.size()) {
        errno = 0;
        if (file.commit())
            return {};
        error = errno;
    } else if (opened) {
        error = errno;
        file.cancelWriting();
    }
    const SaveFailure failure = error ? saveFailureOf(error) : SaveFailure::Other;
    return {failure == SaveFailure::None ? SaveFailure::Other : failure, file.errorString()};
}

QString listFileErrorText(const ListFileResult &result)
{
    QString text = textSlot(reasonSlot(result.error));
    if (listFileErrorHasPlace(result.error) && !result.where.isEmpty())
        return text + QStringLiteral(" (") + result.where + QStringLiteral(")");
    switch (result.error) {
    case ListFileError::NewerVersion:
        text += QStringLiteral(" (") + textSlot(slot::ListFormatVersion) + QLatin1Char(' ') +
                QString::number(result.version) + QStringLiteral(")");
        break;
    case ListFileError::Unreadable:
        if (!result.systemReason.isEmpty())
            text += QStringLiteral(" (") + result.systemReason + QStringLiteral(")");
        break;
    default:
        break;
    }
    return text;
}

QString openFailureMessage(const QString &path, const ListFileResult &result)
{
    return textSlot(slot::ListOpenFailureHeadline) + QStringLiteral("\n\n") + textSlot(slot::SaveFailureFile) +
           QLatin1Char(' ') + path + QLatin1Char('\n') + textSlot(slot::SaveFailureReason) + QLatin1Char(' ') +
           listFileErrorText(result) + QStringLiteral("\n\n") + textSlot(slot::ListOpenFailureUnchanged);
}

QString writeFailureMessage(int headlineSlot, const QString &path, const SaveResult &result)
{
    return textSlot(headlineSlot) + QStringLiteral("\n\n") + textSlot(slot::SaveFailureFile) + QLatin1Char(' ') + path +
           QLatin1Char('\n') + textSlot(slot::SaveFailureReason) + QLatin1Char(' ') +
           saveFailureReasonText(result.failure, result.systemReason) + QStringLiteral("\n\n") +
           textSlot(slot::ListWriteFailureKept);
}
