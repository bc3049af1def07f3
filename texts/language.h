// The language of the text table in force, and how a run chooses it.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

enum class Language : unsigned char { Turkish, English };

// The option (--language), the environment variable and the preferences key that choose it.
inline constexpr char LanguageOptionName[] = "language";
inline constexpr char LanguageVariable[] = "PIPELOSS_LANGUAGE";
inline constexpr char LanguageKey[] = "language";

// "tr" and "en" exactly; nothing else names a language.
std::optional<Language> languageFromCode(QStringView code);
QString languageCode(Language language);

// The table initTexts() fills: Turkish until set. Setting another language after initTexts()
// fills the table again; windows already built keep their texts.
void setTextLanguage(Language language);
Language textLanguage();

enum class LanguageSource : unsigned char { None, Option, Environment, Kept };

struct LanguageChoice {
    bool given = false; // a source decided; else the language in force stays (Turkish unless set)
    Language language = Language::Turkish;
    LanguageSource fault = LanguageSource::None; // the deciding source, when its value names no language
    QString faultValue;
};

// The option wins over the environment variable, which wins over the kept choice; the first
// one given decides. A value that names no language is a fault, and the choice is Turkish.
// An empty environment variable or kept value counts as not given.
// Applied with applyLanguage() before initTexts().
LanguageChoice chooseLanguage(const std::optional<QString> &option, const std::optional<QString> &environment,
                              const std::optional<QString> &kept);

// The environment variable, and the choice kept in the program's store, QSettings("pipeloss", "pipeloss").
std::optional<QString> languageVariableValue();
std::optional<QString> keptLanguageValue();
// False when the store could not be written.
bool keepLanguage(Language language);

// Sets the language of a choice that was given; a run given none keeps the language in force,
// which is Turkish unless a caller in the same process set another.
void applyLanguage(const LanguageChoice &choice);

// The choice from the option given (if any), the environment and the kept choice.
LanguageChoice runLanguage(const std::optional<QString> &option);

// "PIPELOSS_LANGUAGE=fr", "--language fr" or "language=fr", for a message about a fault.
QString languageFaultSubject(const LanguageChoice &choice);
