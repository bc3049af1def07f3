// The coefficient file on disk; its content is parsed and built in coefficientfile.cpp.
#include "core/coefficientstore.h"

#include "core/coefficientfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr QFileDevice::Permissions Writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions ReadOnly =
    QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;

} // namespace

bool fileExistsEx(const QString &name)
{
    return QDir::current().exists() && QFileInfo(name).isFile();
}

Coefficients readCoefficientFile(const QString &name)
{
    if (!fileExistsEx(name))
        return DefaultRoughnessCoefficients;
    // Permission changes may fail (a file of another user); reading decides.
    QFile::setPermissions(name, Writable);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return DefaultRoughnessCoefficients;
    const QByteArray bytes = file.readAll();
    const bool failed = file.error() != QFileDevice::NoError;
    file.close();
    QFile::setPermissions(name, ReadOnly);
    if (failed)
        return DefaultRoughnessCoefficients;
    return coefficientsFromFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool writeCoefficientFile(const QString &name, const Coefficients &values, QString *error)
{
    if (fileExistsEx(name))
        QFile::setPermissions(name, Writable);
    QSaveFile file(name);
    const std::string text = coefficientFileText(values);
    const bool written =
        file.open(QIODevice::WriteOnly) &&
        file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) && file.commit();
    if (!written && error)
        *error = file.errorString();
    if (QFileInfo::exists(name))
        QFile::setPermissions(name, ReadOnly);
    return written;
}
