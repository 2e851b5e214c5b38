#pragma once

#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QTranslator>

// While it lives, notes every text of the program asked for (context, source and
// disambiguation) that neither the program's Russian translation nor Qt's own one holds:
// a text the user would see in English. Installed as any translator, it translates nothing
// itself, so what the program shows stays as it would be.
class UntranslatedTexts : public QTranslator
{
public:
    UntranslatedTexts();
    ~UntranslatedTexts() override;

    bool isLoaded() const { return m_loaded; }
    // "context: "source" (disambiguation)" for each text noted, sorted.
    QStringList texts() const;

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }

    // Fails the running test (or, outside one, the program) when a text was noted, listing
    // them; the list is then cleared so each text is told once.
    void verifyNone();

private:
    QTranslator m_program;
    QTranslator m_qt;
    bool m_loaded = false;
    mutable QMutex m_mutex; // texts may be asked from any thread
    mutable QSet<QString> m_texts;
};
