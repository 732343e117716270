#pragma once

#include <QString>
#include <QStringList>

// The program's command line: the options (--help, --instrument N,
// --answer ANSWER, --html OUT, --settings FILE, --set KEY=VALUE, --report
// FILE, --online) wherever they stand before "--", and the command with its
// arguments; after "--" every word is the command or an argument.
class CHostCommandLine
{
public:
    // The arguments without the program's name. Throws CHostError (Usage)
    // for an unknown option, an option without its value or a bad value,
    // and for a line without a command (unless it asks for help).
    explicit CHostCommandLine(const QStringList& arguments);

    bool IsHelp() const;
    const QString& GetCommand() const;
    const QStringList& GetArguments() const;
    // The options given but --help, each as written ("--html") once for
    // every time it stands, in order.
    const QStringList& GetOptions() const;
    // The instrument's number as "instruments" lists it, from 1.
    int GetInstrument() const;
    // A message-box code for the error lists, 0 for none.
    int GetAnswer() const;
    // The local file a report is written to; empty when not given.
    const QString& GetHtml() const;
    // The file of global settings ("key=value" lines); empty when not given.
    const QString& GetSettingsFile() const;
    // The global settings given one by one, "KEY=VALUE" each, in order.
    const QStringList& GetSettings() const;

    // The device file whose report the welcome page shows; empty when not
    // given.
    const QString& GetReport() const;
    // Whether the welcome page is shown as online (--online).
    bool IsOnline() const;

private:
    // The command first, then its arguments.
    void TakeWord(const QString& word);

    bool m_help = false;
    QString m_command;
    QStringList m_arguments;
    QStringList m_options;
    int m_instrument = 1;
    int m_answer = 0;
    QString m_html;
    QString m_settingsFile;
    QStringList m_settings;
    QString m_report;
    bool m_online = false;
};
