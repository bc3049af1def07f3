// Reading and writing the line file.
#include "core/linefile.h"

#include "core/csvexport.h"
#include "core/csvrecord.h"
#include "core/plainnumber.h"
#include "texts/cs.h"
#include "texts/profiletexts.h"

#include <QStringList>
#include <cmath>

namespace {

enum ColumnIndex {
    ColName,
    ColChainage,
    ColElevation,
    ColGround,
    ColOfftake,
    ColPipe,
    ColFamily,
    ColDiameter,
    ColC,
    ColRoughness,
    ColWall,
    ColYoungs,
    ColPoisson,
    ColRating,
    ColAllowance,
    ColMinorK,
};
static_assert(ColMinorK + 1 == LineFileColumnCount);
static_assert(ColPipe == FirstSegmentColumn);

// What a number in a column must be.
enum class Range { Finite, Positive, ZeroOrMore, Poisson };

constexpr Range ColumnRange(int column)
{
    switch (column) {
    case ColChainage:
    case ColElevation:
    case ColGround:
        return Range::Finite;
    case ColOfftake:
    case ColRoughness:
    case ColMinorK:
        return Range::ZeroOrMore;
    case ColPoisson:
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

class Reader {
public:
    Reader(const LineDefaults &defaults, std::span<const CatalogueEntry> catalogue, SizingFormula formula)
        : defaults_(defaults), catalogue_(catalogue), formula_(formula)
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
    // The column's number, none when the row leaves it empty; false after a fault.
    bool number(int column, std::optional<double> &into);
    bool segment(const Record &record, bool first);

    const LineDefaults &defaults_;
    std::span<const CatalogueEntry> catalogue_;
    SizingFormula formula_;
    QChar separator_ = u',';
    QChar decimal_ = u'.';
    std::array<int, LineFileColumnCount> position_{}; // field index of each column, −1 when absent
    QStringList fields_;
    int lineNumber_ = 0;
    LineFile file_;
};

bool Reader::header(const Record &record)
{
    if (record.text.contains(u';')) {
        separator_ = u';';
        decimal_ = u',';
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
            if (parsePlainNumber(asNumber.replace(decimal_, u'.')))
                return fail(record.line, -1, name, ProfileText::NoHeader);
            file_.fault = LineFileFault{record.line, name, QString(), text(ProfileText::UnknownColumn)};
            return false;
        }
        if (position_[std::size_t(column)] >= 0)
            return fail(record.line, column, QString(), ProfileText::ColumnTwice);
        position_[std::size_t(column)] = i;
    }
    for (const int required : {ColChainage, ColElevation})
        if (position_[std::size_t(required)] < 0)
            return fail(record.line, required, QString(), ProfileText::ColumnMissing);
    return true;
}

bool Reader::number(int column, std::optional<double> &into)
{
    into.reset();
    const int at = position_[std::size_t(column)];
    const QString value = at >= 0 ? fields_.value(at) : QString();
    if (value.isEmpty())
        return true;
    // The other form's decimal point is a fault, not a thousands separator.
    const QChar other = decimal_ == u'.' ? u',' : u'.';
    QString plain = value;
    std::optional<double> x = value.contains(other) ? std::nullopt : parsePlainNumber(plain.replace(decimal_, u'.'));
    if (!x)
        return fail(lineNumber_, column, value, ProfileText::NotANumber);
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
    if (!ok)
        return fail(lineNumber_, column, value, reason);
    into = x;
    return true;
}

bool Reader::segment(const Record &record, bool first)
{
    const auto field = [&](int column) {
        const int at = position_[std::size_t(column)];
        return at >= 0 ? fields_.value(at) : QString();
    };
    if (first) {
        for (int c = FirstSegmentColumn; c < LineFileColumnCount; ++c)
            if (!field(c).isEmpty())
                return fail(record.line, c, field(c), ProfileText::SegmentOnFirstRow);
        return true;
    }
    LineSegment s;
    const CatalogueEntry *entry = nullptr;
    if (const QString id = field(ColPipe); !id.isEmpty()) {
        entry = findCatalogueEntry(catalogue_, id);
        if (!entry)
            return fail(record.line, ColPipe, id, ProfileText::UnknownPipe);
        s.pipeId = entry->id;
        s.family = entry->family;
        s.innerDiameter = entry->innerDiameter;
        s.wallThickness = entry->wallThickness;
        s.rating = entry->pressure;
    }
    if (const QString code = field(ColFamily); !code.isEmpty()) {
        const std::optional<Family> family = familyFromCode(code);
        if (!family)
            return fail(record.line, ColFamily, code, ProfileText::UnknownFamily, familyCodeList());
        if (entry && *family != entry->family)
            return fail(record.line, ColFamily, code, ProfileText::NotPipesFamily, familyCode(entry->family));
        s.family = *family;
    }
    if (s.family != FamilyNone) {
        const FamilyLineDefaults &d = defaults_[std::size_t(s.family)];
        s.coefficient = d.coefficient;
        s.roughness = d.roughness;
        s.youngsModulus = d.youngsModulus;
        s.poissonRatio = d.poissonRatio;
        s.surgeAllowance = d.surgeAllowance;
    }
    std::optional<double> x;
    const auto take = [&](int column, std::optional<double> &into) {
        if (!number(column, x))
            return false;
        if (x)
            into = x;
        return true;
    };
    if (!number(ColDiameter, x))
        return false;
    if (x)
        s.innerDiameter = *x;
    if (!take(ColC, s.coefficient) || !take(ColRoughness, s.roughness) || !take(ColWall, s.wallThickness) ||
        !take(ColYoungs, s.youngsModulus) || !take(ColPoisson, s.poissonRatio) || !take(ColRating, s.rating) ||
        !take(ColAllowance, s.surgeAllowance))
        return false;
    if (!number(ColMinorK, x))
        return false;
    s.minorLossCoefficient = x.value_or(0);

    if (!(s.innerDiameter > 0))
        return fail(record.line, ColDiameter, field(ColDiameter), ProfileText::NoDiameter);
    if (formula_ == SizingFormula::HazenWilliams && !s.coefficient)
        return fail(record.line, ColC, field(ColC), ProfileText::NoCoefficient);
    if (formula_ == SizingFormula::DarcyWeisbach && !s.roughness)
        return fail(record.line, ColRoughness, field(ColRoughness), ProfileText::NoRoughness);
    if (s.roughness && *s.roughness >= s.innerDiameter)
        return fail(record.line, ColRoughness, field(ColRoughness), ProfileText::NotBelowBore);
    file_.line.segments.push_back(s);
    return true;
}

bool Reader::row(const Record &record)
{
    lineNumber_ = record.line;
    fields_ = csvRecordFields(record.text, separator_);
    int used = 0;
    for (const int at : position_)
        used = std::max(used, at + 1);
    if (fields_.size() > used) {
        for (qsizetype i = used; i < fields_.size(); ++i)
            if (!fields_[i].isEmpty())
                return fail(record.line, -1, fields_[i], ProfileText::TooManyFields);
    }
    LineNode node;
    std::optional<double> x;
    for (const int required : {ColChainage, ColElevation}) {
        if (!number(required, x))
            return false;
        if (!x)
            return fail(record.line, required, QString(), ProfileText::ValueRequired);
        (required == ColChainage ? node.chainage : node.elevation) = *x;
    }
    if (!number(ColGround, node.ground) || !number(ColOfftake, x))
        return false;
    node.offtake = x.value_or(0);
    if (position_[ColName] >= 0)
        node.name = fields_.value(position_[ColName]);
    const bool first = file_.line.nodes.empty();
    if (!first && !(node.chainage > file_.line.nodes.back().chainage))
        return fail(record.line, ColChainage, fields_.value(position_[ColChainage]), ProfileText::NotIncreasing);
    if (first && node.offtake != 0)
        return fail(record.line, ColOfftake, fields_.value(position_[ColOfftake]), ProfileText::OfftakeAtEnd);
    if (!segment(record, first))
        return false;
    file_.line.nodes.push_back(node);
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
        fail(file_.nodeLines.back(), ColOfftake, fields_.value(position_[ColOfftake]), ProfileText::OfftakeAtEnd);
    return std::move(file_);
}

QByteArray numberText(std::optional<double> x)
{
    return x ? shortestText(*x) : QByteArray();
}

} // namespace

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

LineFileFault lineFileFault(const LineFile &file, const LineFault &fault)
{
    LineFileFault out;
    out.reason = lineFaultReason(fault.kind);
    const auto nodeRow = [&](int node, int column, std::optional<double> value) {
        if (node < 0 || std::size_t(node) >= file.nodeLines.size())
            return;
        out.line = file.nodeLines[std::size_t(node)];
        if (column >= 0)
            out.column = QLatin1String(LineFileColumns[column]);
        if (value)
            out.value = QString::fromLatin1(shortestText(*value));
    };
    const int i = fault.index;
    const auto node = [&](int n) -> const LineNode * {
        return n >= 0 && std::size_t(n) < file.line.nodes.size() ? &file.line.nodes[std::size_t(n)] : nullptr;
    };
    const auto segment = [&](int s) -> const LineSegment * {
        return s >= 0 && std::size_t(s) < file.line.segments.size() ? &file.line.segments[std::size_t(s)] : nullptr;
    };
    switch (fault.kind) {
    case LineFaultKind::ChainageNotIncreasing:
        if (const LineNode *n = node(i))
            nodeRow(i, ColChainage, n->chainage);
        break;
    case LineFaultKind::OfftakeAtEnd:
    case LineFaultKind::NegativeOfftake:
    case LineFaultKind::OfftakesExceedFlow:
        if (const LineNode *n = node(i))
            nodeRow(i, ColOfftake, n->offtake);
        break;
    case LineFaultKind::NoDiameter:
        if (const LineSegment *s = segment(i))
            nodeRow(i + 1, ColDiameter, s->innerDiameter);
        break;
    case LineFaultKind::NoCoefficient:
        if (const LineSegment *s = segment(i))
            nodeRow(i + 1, ColC, s->coefficient);
        break;
    case LineFaultKind::NoRoughness:
        if (const LineSegment *s = segment(i))
            nodeRow(i + 1, ColRoughness, s->roughness);
        break;
    case LineFaultKind::NoWaveSpeed:
        if (const LineSegment *s = segment(i))
            nodeRow(i + 1, ColWall, s->wallThickness);
        break;
    case LineFaultKind::NoResult:
        if (segment(i))
            nodeRow(i + 1, -1, std::nullopt);
        break;
    default:
        break;
    }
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
