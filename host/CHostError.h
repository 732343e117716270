#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A failure that ends the program with a one-line reason and an exit code.
class CHostError : public std::exception
{
public:
    enum EExitCode
    {
        Failure = 1,
        Usage = 2,       // the command line is wrong
        NoConverter = 3  // the module lacks a converter class the command needs
    };

    explicit CHostError(const QString& reason, EExitCode exitCode = Failure);

    const char* what() const noexcept override;
    const QString& GetReason() const;
    EExitCode GetExitCode() const;

private:
    QString m_reason;
    QByteArray m_utf8;
    EExitCode m_exitCode;
};
