// Reading and writing the line file.
#include "core/linefile.h"

#include "core/csvexport.h"
#include "core/csvrecord.h"
#include "core/plainnumber.h"
#include "texts/cs.h"
#include "texts/profiletexts.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// What a number in a column must be.
enum class Range { Finite, Positive, ZeroOrMore, Poisson };

constexpr Range ColumnRange(int column)
{
    switch (column) {
    case LineColumn::Chainage:
    case LineColumn::Elevation:
    case LineColumn::Ground:
        return Range::Finite;
    case LineColumn::Offtake:
    case LineColumn::Roughness:
    case LineColumn::MinorK:
        return Range::ZeroOrMore;
    case LineColumn::Poisson:
        return Range::Poisson;
    default:
        return Range::Positive;
    }
}

QString text(int slot)
{
    return textSlot(slot);
}

// The file's lines with a quoted field's line breaks kept inside it, each with its 1-based number.
struct Record {
    int line = 0;
    QString text;
};

std::vector<Record> records(const QString &content)
{
    std::vector<Record> out;
    const QStringList lines = content.split(u'\n');
    bool open = false; // inside a quoted field carried over from the line before
    for (int n = 0; n < int(lines.size()); ++n) {
        QString line = lines[n];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (open)
            out.back().text += u'\n' + line;
        else
            out.push_back({n + 1, line});
        if (line.count(u'"') % 2 == 1)
            open = !open;
    }
    return out;
}

class RowReader {
public:
    RowReader(std::span<const QString, LineFileColumnCount> cells, const LineRowRules &rules)
        : cells_(cells), rules_(rules)
    {
    }

    LineRowRead read(bool first, std::optional<double> previousChainage);

private:
    void fault(int column, const QString &value, int reasonSlot, const QString &more = {})
    {
        out_.faults.push_back({column, value, text(reasonSlot) + more});
    }
    bool faulted(int column) const
    {
        return std::any_of(out_.faults.begin(), out_.faults.end(),
                           [column](const LineCellFault &f) { return f.column == column; });
    }
    const QString &cell(int column) const { return cells_[std::size_t(column)]; }
    // The column's number, none when the row leaves it empty; false after a fault.
    bool number(int column, std::optional<double> &into);
    std::optional<LineSegment> segment();

    std::span<const QString, LineFileColumnCount> cells_;
    const LineRowRules &rules_;
    LineRowRead out_;
};

bool RowReader::number(int column, std::optional<double> &into)
{
    into.reset();
    const QString &value = cell(column);
    if (value.isEmpty())
        return true;
    // The other form's decimal point is a fault, not a thousands separator.
    const QChar other = rules_.decimal == u'.' ? u',' : u'.';
    QString plain = value;
    std::optional<double> x =
        value.contains(other) ? std::nullopt : parsePlainNumber(plain.replace(rules_.decimal, u'.'));
    if (!x) {
        fault(column, value, ProfileText::NotANumber);
        return false;
    }
    bool ok = std::isfinite(*x);
    int reason = ProfileText::NotFinite;
    switch (ColumnRange(column)) {
    case Range::Finite:
        break;
    case Range::Positive:
        ok = ok && *x > 0;
        reason = ProfileText::NotPositive;
        break;
    case Range::ZeroOrMore:
        ok = ok && *x >= 0;
        reason = ProfileText::NotZeroOrMore;
        break;
    case Range::Poisson:
        ok = ok && *x >= 0 && *x < 0.5;
        reason = ProfileText::PoissonRange;
        break;
    }
    if (!ok) {
        fault(column, value, reason);
        return false;
    }
    into = x;
    return true;
}

std::optional<LineSegment> RowReader::segment()
{
    const std::size_t before = out_.faults.size();
    LineSegment s;
    const CatalogueEntry *entry = nullptr;
    if (const QString &id = cell(LineColumn::Pipe); !id.isEmpty()) {
        entry = findCatalogueEntry(rules_.catalogue, id);
        if (entry) {
            s.pipeId = entry->id;
            s.family = entry->family;
            s.innerDiameter = entry->innerDiameter;
            s.wallThickness = entry->wallThickness;
            s.rating = entry->pressure;
        } else {
            fault(LineColumn::Pipe, id, ProfileText::UnknownPipe);
        }
    }
    if (const QString &code = cell(LineColumn::Family); !code.isEmpty()) {
        const std::optional<Family> family = familyFromCode(code);
        if (!family)
            fault(LineColumn::Family, code, ProfileText::UnknownFamily, familyCodeList());
        else if (entry && *family != entry->family)
            fault(LineColumn::Family, code, ProfileText::NotPipesFamily, familyCode(entry->family));
        else
            s.family = *family;
    }
    if (s.family != FamilyNone) {
        const FamilyLineDefaults &d = rules_.defaults[std::size_t(s.family)];
        s.coefficient = d.coefficient;
        s.roughness = d.roughness;
        s.youngsModulus = d.youngsModulus;
        s.poissonRatio = d.poissonRatio;
        s.surgeAllowance = d.surgeAllowance;
    }
    std::optional<double> x;
    const auto take = [&](int column, std::optional<double> &into) {
        if (number(column, x) && x)
            into = x;
    };
    if (number(LineColumn::Diameter, x) && x)
        s.innerDiameter = *x;
    take(LineColumn::C, s.coefficient);
    take(LineColumn::Roughness, s.roughness);
    take(LineColumn::Wall, s.wallThickness);
    take(LineColumn::Youngs, s.youngsModulus);
    take(LineColumn::Poisson, s.poissonRatio);
    take(LineColumn::Rating, s.rating);
    take(LineColumn::Allowance, s.surgeAllowance);
    if (number(LineColumn::MinorK, x))
        s.minorLossCoefficient = x.value_or(0);

    // An unknown pipe is the reason it has no bore; a column already at fault is not faulted twice.
    if (!(s.innerDiameter > 0) && !faulted(LineColumn::Diameter) && !faulted(LineColumn::Pipe))
        fault(LineColumn::Diameter, cell(LineColumn::Diameter), ProfileText::NoDiameter);
    if (rules_.formula == SizingFormula::HazenWilliams && !s.coefficient && !faulted(LineColumn::C) &&
        !faulted(LineColumn::Pipe) && !faulted(LineColumn::Family))
        fault(LineColumn::C, cell(LineColumn::C), ProfileText::NoCoefficient);
    if (rules_.formula == SizingFormula::DarcyWeisbach && !s.roughness && !faulted(LineColumn::Roughness) &&
        !faulted(LineColumn::Pipe) && !faulted(LineColumn::Family))
        fault(LineColumn::Roughness, cell(LineColumn::Roughness), ProfileText::NoRoughness);
    if (s.roughness && s.innerDiameter > 0 && *s.roughness >= s.innerDiameter && !faulted(LineColumn::Roughness))
        fault(LineColumn::Roughness, cell(LineColumn::Roughness), ProfileText::NotBelowBore);
    if (out_.faults.size() != before)
        return std::nullopt;
    return s;
}

LineRowRead RowReader::read(bool first, std::optional<double> previousChainage)
{
    LineNode &node = out_.node;
    std::optional<double> x;
    for (const int required : {LineColumn::Chainage, LineColumn::Elevation}) {
        if (!number(required, x)) {
            continue;
        }
        if (!x) {
            fault(required, QString(), ProfileText::ValueRequired);
            continue;
        }
        (required == LineColumn::Chainage ? node.chainage : node.elevation) = *x;
    }
    number(LineColumn::Ground, node.ground);
    if (number(LineColumn::Offtake, x))
        node.offtake = x.value_or(0);
    node.name = cell(LineColumn::Name);
    if (!faulted(LineColumn::Chainage) && previousChainage && !(node.chainage > *previousChainage))
        fault(LineColumn::Chainage, cell(LineColumn::Chainage), ProfileText::NotIncreasing);
    if (first && node.offtake != 0)
        fault(LineColumn::Offtake, cell(LineColumn::Offtake), ProfileText::OfftakeAtEnd);
    if (first) {
        for (int c = FirstSegmentColumn; c < LineFileColumnCount; ++c)
            if (!cell(c).isEmpty())
                fault(c, cell(c), ProfileText::SegmentOnFirstRow);
    } else {
        out_.segment = segment();
    }
    return std::move(out_);
}

class Reader {
public:
    Reader(const LineDefaults &defaults, std::span<const CatalogueEntry> catalogue, SizingFormula formula)
        : rules_{defaults, catalogue, formula}
    {
    }

    LineFile read(const QByteArray &bytes);

private:
    bool fail(int line, int column, const QString &value, int reasonSlot, const QString &more = {})
    {
        file_.fault = LineFileFault{line, column < 0 ? QString() : QLatin1String(LineFileColumns[column]), value,
                                    text(reasonSlot) + more};
        return false;
    }
    bool header(const Record &record);
    bool row(const Record &record);

    LineRowRules rules_;
    QChar separator_ = u',';
    std::array<int, LineFileColumnCount> position_{}; // field index of each column, −1 when absent
    std::array<QString, LineFileColumnCount> cells_;
    LineFile file_;
};

bool Reader::header(const Record &record)
{
    if (record.text.contains(u';')) {
        separator_ = u';';
        rules_.decimal = u',';
    }
    position_.fill(-1);
    const QStringList names = csvRecordFields(record.text, separator_);
    for (int i = 0; i < int(names.size()); ++i) {
        const QString &name = names[i];
        int column = -1;
        for (int c = 0; c < LineFileColumnCount; ++c)
            if (name == QLatin1String(LineFileColumns[c]))
                column = c;
        if (column < 0) {
            // A first line of numbers is data without its header.
            QString asNumber = name;
            if (parsePlainNumber(asNumber.replace(rules_.decimal, u'.')))
                return fail(record.line, -1, name, ProfileText::NoHeader);
            file_.fault = LineFileFault{record.line, name, QString(), text(ProfileText::UnknownColumn)};
            return false;
        }
        if (position_[std::size_t(column)] >= 0)
            return fail(record.line, column, QString(), ProfileText::ColumnTwice);
        position_[std::size_t(column)] = i;
    }
    for (const int required : {LineColumn::Chainage, LineColumn::Elevation})
        if (position_[std::size_t(required)] < 0)
            return fail(record.line, required, QString(), ProfileText::ColumnMissing);
    return true;
}

bool Reader::row(const Record &record)
{
    const QStringList fields = csvRecordFields(record.text, separator_);
    int used = 0;
    for (const int at : position_)
        used = std::max(used, at + 1);
    for (qsizetype i = used; i < fields.size(); ++i)
        if (!fields[i].isEmpty())
            return fail(record.line, -1, fields[i], ProfileText::TooManyFields);
    for (int c = 0; c < LineFileColumnCount; ++c) {
        const int at = position_[std::size_t(c)];
        cells_[std::size_t(c)] = at >= 0 ? fields.value(at) : QString();
    }
    const std::vector<LineNode> &nodes = file_.line.nodes;
    const bool first = nodes.empty();
    LineRowRead read =
        readLineRow(cells_, rules_, first, first ? std::nullopt : std::optional<double>(nodes.back().chainage));
    if (!read.faults.empty()) {
        const LineCellFault &f = read.faults.front();
        file_.fault = LineFileFault{record.line, QLatin1String(LineFileColumns[f.column]), f.value, f.reason};
        return false;
    }
    file_.line.nodes.push_back(read.node);
    if (read.segment)
        file_.line.segments.push_back(*read.segment);
    file_.nodeLines.push_back(record.line);
    return true;
}

LineFile Reader::read(const QByteArray &bytes)
{
    QString content = QString::fromUtf8(bytes);
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);
    bool headed = false;
    for (const Record &record : records(content)) {
        if (record.text.trimmed().isEmpty())
            continue;
        if (!(headed ? row(record) : header(record)))
            return std::move(file_);
        headed = true;
    }
    if (!headed) {
        fail(0, -1, QString(), ProfileText::NoHeader);
        return std::move(file_);
    }
    const std::vector<LineNode> &nodes = file_.line.nodes;
    if (nodes.size() < 2) {
        fail(nodes.empty() ? 0 : file_.nodeLines.back(), -1, QString(), ProfileText::TooFewNodes);
        return std::move(file_);
    }
    if (nodes.back().offtake != 0)
        fail(file_.nodeLines.back(), LineColumn::Offtake, cells_[LineColumn::Offtake], ProfileText::OfftakeAtEnd);
    return std::move(file_);
}

QByteArray numberText(std::optional<double> x)
{
    return x ? shortestText(*x) : QByteArray();
}

} // namespace

LineRowRead readLineRow(std::span<const QString, LineFileColumnCount> cells, const LineRowRules &rules, bool first,
                        std::optional<double> previousChainage)
{
    initTexts();
    return RowReader(cells, rules).read(first, previousChainage);
}

LineFile readLineFile(const QByteArray &bytes, const LineDefaults &defaults, std::span<const CatalogueEntry> catalogue,
                      SizingFormula formula)
{
    initTexts();
    return Reader(defaults, catalogue, formula).read(bytes);
}

QByteArray writeLineFile(const Line &line)
{
    QByteArrayList header;
    for (const char *column : LineFileColumns)
        header << column;
    // A byte-order mark and CR LF, as the program's other CSV export, so spreadsheets read it as UTF-8.
    QByteArray out = "\xEF\xBB\xBF" + header.join(',') + "\r\n";
    for (std::size_t i = 0; i < line.nodes.size(); ++i) {
        const LineNode &n = line.nodes[i];
        QByteArrayList fields{csvField(n.name, u',').toUtf8(), numberText(n.chainage), numberText(n.elevation),
                              numberText(n.ground), n.offtake != 0 ? numberText(n.offtake) : QByteArray()};
        if (i > 0 && i - 1 < line.segments.size()) {
            const LineSegment &s = line.segments[i - 1];
            fields << csvField(s.pipeId, u',').toUtf8() << familyCode(s.family).toUtf8() << numberText(s.innerDiameter)
                   << numberText(s.coefficient) << numberText(s.roughness) << numberText(s.wallThickness)
                   << numberText(s.youngsModulus) << numberText(s.poissonRatio) << numberText(s.rating)
                   << numberText(s.surgeAllowance)
                   << (s.minorLossCoefficient != 0 ? numberText(s.minorLossCoefficient) : QByteArray());
        } else {
            for (int c = FirstSegmentColumn; c < LineFileColumnCount; ++c)
                fields << QByteArray();
        }
        out += fields.join(',') + "\r\n";
    }
    return out;
}

QString lineFaultReason(LineFaultKind kind)
{
    initTexts();
    switch (kind) {
    case LineFaultKind::TooFewNodes:
        return text(ProfileText::TooFewNodes);
    case LineFaultKind::ChainageNotIncreasing:
        return text(ProfileText::NotIncreasing);
    case LineFaultKind::OfftakeAtEnd:
        return text(ProfileText::OfftakeAtEnd);
    case LineFaultKind::NegativeOfftake:
        return text(ProfileText::NegativeOfftake);
    case LineFaultKind::NoDiameter:
        return text(ProfileText::NoDiameter);
    case LineFaultKind::NoCoefficient:
        return text(ProfileText::NoCoefficient);
    case LineFaultKind::NoRoughness:
        return text(ProfileText::NoRoughness);
    case LineFaultKind::OfftakesExceedFlow:
        return text(ProfileText::OfftakesExceedFlow);
    case LineFaultKind::TankNotBelowReservoir:
        return text(ProfileText::TankNotBelowReservoir);
    case LineFaultKind::CapacityBelowOfftakes:
        return text(ProfileText::CapacityBelowOfftakes);
    case LineFaultKind::PumpCurveNotFalling:
        return text(ProfileText::PumpNotFalling);
    case LineFaultKind::PumpCurveNoFit:
        return text(ProfileText::PumpNoFit);
    case LineFaultKind::OffPumpCurve:
        return text(ProfileText::OffPumpCurve);
    case LineFaultKind::NoWaveSpeed:
        return text(ProfileText::NoWaveSpeed);
    case LineFaultKind::NoResult:
        return text(ProfileText::NoResult);
    case LineFaultKind::BadConditions:
        return text(ProfileText::BadConditions);
    case LineFaultKind::ClosureTooSlow:
        return text(ProfileText::ClosureTooSlow);
    }
    return text(ProfileText::NoResult);
}

LineFaultCell lineFaultCell(const Line &line, const LineFault &fault)
{
    const int i = fault.index;
    const auto node = [&](int n) -> const LineNode * {
        return n >= 0 && std::size_t(n) < line.nodes.size() ? &line.nodes[std::size_t(n)] : nullptr;
    };
    const auto segment = [&](int s) -> const LineSegment * {
        return s >= 0 && std::size_t(s) < line.segments.size() ? &line.segments[std::size_t(s)] : nullptr;
    };
    switch (fault.kind) {
    case LineFaultKind::ChainageNotIncreasing:
        if (const LineNode *n = node(i))
            return {i, LineColumn::Chainage, n->chainage};
        break;
    case LineFaultKind::OfftakeAtEnd:
    case LineFaultKind::NegativeOfftake:
    case LineFaultKind::OfftakesExceedFlow:
        if (const LineNode *n = node(i))
            return {i, LineColumn::Offtake, n->offtake};
        break;
    case LineFaultKind::NoDiameter:
        if (const LineSegment *s = segment(i))
            return {i + 1, LineColumn::Diameter, s->innerDiameter};
        break;
    case LineFaultKind::NoCoefficient:
        if (const LineSegment *s = segment(i))
            return {i + 1, LineColumn::C, s->coefficient};
        break;
    case LineFaultKind::NoRoughness:
        if (const LineSegment *s = segment(i))
            return {i + 1, LineColumn::Roughness, s->roughness};
        break;
    case LineFaultKind::NoWaveSpeed:
        if (const LineSegment *s = segment(i))
            return {i + 1, LineColumn::Wall, s->wallThickness};
        break;
    case LineFaultKind::NoResult:
        if (segment(i))
            return {i + 1, -1, std::nullopt};
        break;
    default:
        break;
    }
    return {};
}

LineFileFault lineFileFault(const LineFile &file, const LineFault &fault)
{
    LineFileFault out;
    out.reason = lineFaultReason(fault.kind);
    const LineFaultCell cell = lineFaultCell(file.line, fault);
    if (cell.node < 0 || std::size_t(cell.node) >= file.nodeLines.size())
        return out;
    out.line = file.nodeLines[std::size_t(cell.node)];
    if (cell.column >= 0)
        out.column = QLatin1String(LineFileColumns[cell.column]);
    if (cell.value)
        out.value = QString::fromLatin1(shortestText(*cell.value));
    return out;
}

QString lineFileFaultSubject(const LineFileFault &fault)
{
    initTexts();
    QStringList parts;
    if (fault.line > 0)
        parts << text(ProfileText::LineWord) + QString::number(fault.line);
    if (!fault.column.isEmpty() || !fault.value.isEmpty()) {
        QString about = fault.column;
        if (!fault.value.isEmpty())
            about += (about.isEmpty() ? QString() : QStringLiteral(" ")) + u'"' + fault.value + u'"';
        parts << about;
    }
    return parts.join(QStringLiteral(", "));
}
