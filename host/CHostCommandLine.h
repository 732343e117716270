#pragma once

#include <QString>
#include <QStringList>

// The program's command line: the options (--help, --instrument N,
// --answer ANSWER) wherever they stand before "--", and the command with its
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
    // The instrument's number as "instruments" lists it, from 1.
    int GetInstrument() const;
    // A message-box code for the error lists, 0 for none.
    int GetAnswer() const;

private:
    // The command first, then its arguments.
    void TakeWord(const QString& word);

    bool m_help = false;
    QString m_command;
    QStringList m_arguments;
    int m_instrument = 1;
    int m_answer = 0;
};
