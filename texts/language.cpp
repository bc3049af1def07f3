// Choosing the language of a run: option, environment, kept choice.
#include "texts/language.h"

#include <QSettings>
#include <QVariant>

namespace {

constexpr char StoreName[] = "pipeloss";

Language inForce = Language::Turkish;

std::optional<QString> givenOrNone(const QString &value)
{
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

} // namespace

std::optional<Language> languageFromCode(QStringView code)
{
    if (code == u"tr")
        return Language::Turkish;
    if (code == u"en")
        return Language::English;
    return std::nullopt;
}

QString languageCode(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("tr");
}

void setTextLanguage(Language language)
{
    inForce = language;
}

Language textLanguage()
{
    return inForce;
}

LanguageChoice chooseLanguage(const std::optional<QString> &option, const std::optional<QString> &environment,
                              const std::optional<QString> &kept)
{
    const auto from = [](const QString &value, LanguageSource source) {
        LanguageChoice choice;
        choice.given = true;
        if (const std::optional<Language> language = languageFromCode(value)) {
            choice.language = *language;
        } else {
            choice.fault = source;
            choice.faultValue = value;
        }
        return choice;
    };
    if (option)
        return from(*option, LanguageSource::Option);
    if (environment && !environment->isEmpty())
        return from(*environment, LanguageSource::Environment);
    if (kept && !kept->isEmpty())
        return from(*kept, LanguageSource::Kept);
    return {};
}

std::optional<QString> languageVariableValue()
{
    return givenOrNone(qEnvironmentVariable(LanguageVariable));
}

std::optional<QString> keptLanguageValue()
{
    const QSettings settings{QLatin1String(StoreName), QLatin1String(StoreName)};
    return givenOrNone(settings.value(QLatin1String(LanguageKey)).toString());
}

bool keepLanguage(Language language)
{
    QSettings settings{QLatin1String(StoreName), QLatin1String(StoreName)};
    settings.setValue(QLatin1String(LanguageKey), languageCode(language));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void applyLanguage(const LanguageChoice &choice)
{
    if (choice.given)
        setTextLanguage(choice.language);
}

LanguageChoice runLanguage(const std::optional<QString> &option)
{
    // The store is opened only when neither the option nor the environment decides.
    if (option)
        return chooseLanguage(option, std::nullopt, std::nullopt);
    const std::optional<QString> variable = languageVariableValue();
    if (variable)
        return chooseLanguage(std::nullopt, variable, std::nullopt);
    return chooseLanguage(std::nullopt, std::nullopt, keptLanguageValue());
}

QString languageFaultSubject(const LanguageChoice &choice)
{
    const QString value = choice.faultValue.isEmpty() ? QStringLiteral("\"\"") : choice.faultValue;
    switch (choice.fault) {
    case LanguageSource::Option:
        return QStringLiteral("--") + QLatin1String(LanguageOptionName) + u' ' + value;
    case LanguageSource::Environment:
        return QLatin1String(LanguageVariable) + u'=' + value;
    case LanguageSource::Kept:
        return QLatin1String(LanguageKey) + u'=' + value;
    case LanguageSource::None:
        break;
    }
    return {};
}
