#pragma once

#include "CBObject.h"

#include <QString>
#include <QtGlobal>

class CBArchive;

// One element of a train's ordered list: a machine or a coupling. It carries
// the element's name, a picture variant, the link to its train and an element
// id unique in the process, by which the train names it in signals and checks.
//
// In a file the element's fields (name, picture variant, name set by user)
// are a frame 327000 nested in the frame of the derived class.
class CBTrainElement : public CBObject
{
    Q_OBJECT

public:
    // Element types of GetElementType.
    enum EElementType : int
    {
        ElementMachine = 0,
        ElementCoupling = 1
    };

    explicit CBTrainElement(QObject* parent = nullptr, const char* name = nullptr);
    CBTrainElement(QObject* train, QObject* parent, const char* name);
    // A copy takes over other's element id, so that it stands for the same
    // element; its name is not a user name.
    CBTrainElement(const CBTrainElement* other, QObject* parent, const char* name);
    ~CBTrainElement() override;

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    // Links other's train only when none is linked yet.
    virtual CBTrainElement& operator=(const CBTrainElement& other);
    // Length along the shaft in mm; -999.666 when it cannot be told.
    virtual double GetLength() = 0;
    virtual int GetElementType() = 0;
    virtual int RaiseError(int errorCode, int messageId, const QString& where,
                           const QString& text) = 0;
    // Checks what results need; on a failure *elementId names the element
    // that failed.
    virtual bool CheckBeforeResults(long* elementId) = 0;
    virtual void DeleteAllMeasurements() = 0;

    const QString& GetName() const;
    // False when the name is the same. A user name is never renamed by the
    // model afterwards.
    bool SetName(const QString& name, bool byUser);
    bool IsNameSetByUser() const;
    int GetPictureVariant() const;
    void SetPictureVariant(int variant);
    QObject* GetTrain() const;
    void SetTrain(QObject* train);
    qint32 GetElementId() const;

protected slots:
    void slotTrainDestoyed();

protected:
    // The name the model gives, without a signal; the user mark stays.
    void AssignName(const QString& name);

private:
    void DisconnectTrain();

    QObject* m_train = nullptr; // not owned
    QString m_name = QString(QLatin1String(""));
    bool m_nameSetByUser = false;
    int m_pictureVariant = 0;
    qint32 m_elementId;
    static inline qint32 s_nextElementId = 0;
};
