#pragma once

#include "CBHistoryLabel.h"
#include "CBMachine.h"
#include "CBMeasurementWork.h"
#include "CBMeasuringUnit.h"
#include "CBQuorvaneAxoFile.h"
#include "CBTrainProperties.h"
#include "CBValue.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class CBArchive;
class CBCoupling;
class CBHistoryLabelItem;
class CBPolygon;
class CBTrainElement;
class QIODevice;

// The root of a shaft-alignment file: the job base, the train's own values
// and properties, the history labels, the ordered machines and couplings
// and the measuring unit. The file is the measurement-file header with user
// strings, then one frame 325000.
class CBTrain : public CBMeasurementWork
{
    Q_OBJECT

public:
    // The most elements a train holds, whatever the settings allow.
    static constexpr int MAX_ELEMENTS = 50;

    explicit CBTrain(QObject* parent = nullptr, const char* name = nullptr);
    // The values, properties, history labels and elements of other; the
    // measuring unit and the header stay new. A null other copies nothing.
    CBTrain(const CBTrain* other, QObject* parent, const char* name);
    ~CBTrain() override;

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    bool CheckHeader(QIODevice* device, bool reading) override;
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    // The train's error, else the properties', else the first element error.
    int GetLastError(bool clear) override;
    QString GetTypeText() override;
    QString GetTypeText(int type) override;

    using CBMeasurementWork::operator=;
    virtual CBTrain& operator=(const CBTrain& other);
    virtual void DeleteAllMeasurements();
    // The train's centre-line polygon, created on the first call; null when
    // it cannot be created.
    virtual CBPolygon* GetPolygon();
    virtual QString GetLastMeasurementName();
    virtual QDateTime GetLastMeasurementTime();
    // A new element of elementType (0 machine, 1 coupling) at index, clamped
    // to the list.
    virtual CBTrainElement* AddElementAt(int elementType, int index);

    int GetElementCount() const;
    // Null out of range.
    CBTrainElement* GetElementAt(int index) const;
    // 2 when there is no element at index.
    int GetElementTypeAt(int index) const;
    int CountElementsOfType(int elementType) const;
    int CountMachinesOfType(CBMachine::EMachineType type) const;
    // -1 when no element has the id.
    int GetElementIndex(long elementId) const;
    // -1 when the element is not in the list.
    int IndexOfElement(const CBTrainElement* element) const;
    // A machine with couplings to its neighbours that are machines.
    CBMachine* AddMachineAt(int index);
    // The same with two feet.
    CBMachine* AddMachineWithFeetAt(int index);
    bool DeleteElementAt(int index);
    // The machine and the coupling that joined it.
    bool DeleteMachineAt(int index);
    void DeleteAllElements();
    // Copies of other's elements, which belong to this train.
    bool CopyListOfElements(const CBTrain* other);
    CBMachine* GetStaticMachine();
    CBMachine* GetStaticMachine(int* index);

    int GetOrientation();
    void SetOrientation(int orientation);
    int GetShimMode();
    void SetShimMode(int mode);
    CBValue& GetAngleToBasement();
    void SetAngleToBasement(double value, const QString& text);
    double GetDefaultRpm();
    // Gives the rpm to every coupling that has none yet.
    void SetDefaultRpm(double value, const QString& text);
    void ClearSensorDistances();
    void ClearFixationCorrections();
    CBTrainProperties& GetProperties();
    CBMeasuringUnit& GetMeasuringUnit();
    CBQuorvaneAxoFile& GetFileHeader();
    bool GetModeSelection(int* selection, int* variant);
    void SetModeSelection(int selection, int variant);
    bool GetOption1();
    void SetOption1(bool on);
    bool GetOption2();
    void SetOption2(bool on);
    bool GetOption3();
    void SetOption3(bool on);

    int GetHistoryLabelCount();
    // Null out of range.
    CBHistoryLabelItem* GetHistoryLabel(int index);
    // -1 when no label is current.
    int GetCurrentHistoryLabel();
    void SetHistoryLabelText(int index, const QString& text);
    bool AddHistoryLabel(const QString& text);
    // A label kept elsewhere comes back with its name, time and link id;
    // no measurement's links change. False for a link id below 0 or one
    // the train already has.
    bool AddHistoryLabel(const CBHistoryLabelItem& label);
    bool DeleteHistoryLabel(int index);
    void SetCurrentHistoryLabel(int index);
    // Selected measurements link the label, the others lose it.
    void UpdateHistoryLinks(int labelId);
    // The measurements that link the label become the selected ones.
    void SelectByHistoryLabel(int labelId);

    // Every element's check in order; the first failure's error becomes the
    // train's and *elementId names the element.
    bool CheckBeforeResults(long* elementId);
    // Enabled targets of every coupling within the coupling's limits.
    bool CheckTargetsBeforeResults(long* elementId);
    // Every flange in dimension mode 1.
    bool CheckFlangesBeforeResults(long* elementId);

    // Validator of every machine's angle to the basement: 0 to 90 degrees.
    static bool CheckAngleToBasement(const double* value, void* context, QString* message);
    static void GetAngleToBasementRange(int* low, int* high);
    static QString GetTrainText(bool flag, int kind);

protected slots:
    // A machine that became static makes every other machine not static and
    // all fixations not fixed.
    void slotStaticMachineChanged(const bool change, const long machineId);
    // A fixed fixation ends the static machine.
    void slotFixationFixed();

protected:
    // The element AddElementAt inserts, for this train; null for a type it
    // cannot build.
    virtual CBTrainElement* CreateElement(int elementType);
    // Connects a machine of the train to the train's slots.
    void ConnectMachine(CBMachine* machine);

private:
    void InitTrain();
    void CopyTrainFields(const CBTrain& other);
    bool SerializeElementTypes(CBArchive& ar);
    bool SerializeTrainElements(CBArchive& ar);
    std::vector<CBMachine*> Machines() const;
    std::vector<CBCoupling*> Couplings() const;
    // The coupling whose last measurement is the newest; null when none.
    CBCoupling* NewestMeasuredCoupling() const;
    bool Insert(CBTrainElement* element, int index, const char* where);
    bool DeleteElement(int index, const char* where);

    std::vector<std::unique_ptr<CBTrainElement>> m_elements;
    CBTrainProperties m_properties;
    int m_orientation = 2;
    int m_shimMode = 0;
    CBValue m_angleToBasement;
    double m_defaultRpm;
    CBHistoryLabel m_historyLabels;
    CBQuorvaneAxoFile m_fileHeader;
    CBMeasuringUnit m_measuringUnit;
    std::unique_ptr<CBPolygon> m_polygon;
};
