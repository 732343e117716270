#pragma once

#include "CMVProperties.h"

// The host's model of one file: its properties, and the notifications a
// document gives before it writes the file and after it read it. What the host
// does on those notifications is the host's: the stand-in does nothing.
class CMVFileModel
{
public:
    CMVFileModel() = default;
    virtual ~CMVFileModel();
    CMVFileModel(const CMVFileModel&) = delete;
    CMVFileModel& operator=(const CMVFileModel&) = delete;

    virtual void BeforeSave(const wchar_t* path);
    virtual void AfterOpen(const wchar_t* path);
    // Writes the file's properties to the trace sink.
    virtual void Dump();

    CMVProperties& GetProperties();
    const CMVProperties& GetProperties() const;

private:
    CMVProperties m_properties;
};
