/*
 * Declares the root class and the macros that give each derived class a static CRuntimeClass named
 * class followed by the class name, plus a GetRuntimeClass override that answers it. The DYNAMIC
 * pair only describes the class. DYNCREATE adds a CreateObject that news the class, so it can be
 * made by name. SERIAL also builds a static AFX_CLASSINIT that puts the class in the module
 * state's class list during static initialisation. Each IMPLEMENT macro goes in one source file
 * and must match the DECLARE in the class definition.
 */
#pragma once

#include "CRuntimeClass.h"

// Never built by the stand-in: no class of the system uses the MFC archive or
// dump context; they appear only in the signatures of the CObject operations.
class CArchive;
class CDumpContext;

// Root of the classes the host creates by name.
class CObject
{
public:
    // Named by the class##class_name rule, so RUNTIME_CLASS(CObject) refers to it.
    static CRuntimeClass classCObject;

    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject();
    virtual void Serialize(CArchive& archive);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& context) const;

    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;

protected:
    // Protected, so only derived classes are built; copying is deleted, so objects are handled by
    // pointer.
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// Token pasting: RUNTIME_CLASS(CDocument) becomes &CDocument::classCDocument.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Declarations inside a class: a run-time class; with creation by name; and
// serialisable (with creation by name and registration in the class list).
#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
    static CRuntimeClass class##class_name;                                                        \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                              \
    DECLARE_DYNAMIC(class_name)                                                                    \
    static CObject* CreateObject();

// Declares the same members as DYNCREATE; registration comes only from IMPLEMENT_SERIAL.
#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

// The last field, m_pNextClass, starts null and is set only when the class is linked into a list.
#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, create)                    \
    CRuntimeClass class_name::class##class_name = {                                                \
        #class_name, sizeof(class_name), schema, create, RUNTIME_CLASS(base_class_name), nullptr}; \
    CRuntimeClass* class_name::GetRuntimeClass() const                                             \
    {                                                                                              \
        return RUNTIME_CLASS(class_name);                                                          \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                             \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// CreateObject calls new class_name, so the class needs an accessible default constructor.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                           \
    CObject* class_name::CreateObject()                                                            \
    {                                                                                              \
        return new class_name;                                                                     \
    }                                                                                              \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// Among these macros only this one builds an AFX_CLASSINIT, so only it puts the class into a class
// list that FromName searches.
#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                                      \
    CObject* class_name::CreateObject()                                                            \
    {                                                                                              \
        return new class_name;                                                                     \
    }                                                                                              \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, class_name::CreateObject)      \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));
