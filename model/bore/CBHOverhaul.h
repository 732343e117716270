#pragma once

#include "CBHGroup.h"
#include "CBHOverhaulProperties.h"
#include "CBHOverhaulStructure.h"
#include "CBHResultType.h"
#include "CBHSplice.h"
#include "CBMeasurementWork.h"
#include "CBQuorvaneAxoFile.h"

#include <QDateTime>
#include <QList>
#include <QString>

class CBArchive;
class CBHLaserSetup;
class CBHLinePreset;
class CBHMeasurementPlane;
class CBHPolygon;
class QIODevice;

// The root of a bore / centerline file: the job base, the laser setups, the
// job properties, the splice, the structure of groups, elements and planes,
// the group that stands for the whole job and the result type. The file is
// the measurement-file header with user strings, then one frame 800001.
//
// The job owns its setups as Qt children; the list only orders them. A setup
// taken out of the list stays a child until the job ends or the caller
// deletes it; a listed setup that is destroyed leaves the list. Measurements
// and splices name setups and planes by id: a load and a copy link them to
// this job's objects by those ids.
class CBHOverhaul : public CBMeasurementWork
{
    Q_OBJECT

public:
    explicit CBHOverhaul(QObject* parent = nullptr, const char* name = nullptr);
    // The job base, members and header records of other (new members when
    // other is null) with copies of its setups that keep their ids; every
    // link by id leads into the copy, none into other.
    CBHOverhaul(const CBHOverhaul* other, QObject* parent = nullptr, const char* name = nullptr);
    ~CBHOverhaul() override;

    using CBMeasurementWork::operator=;
    // Everything of other, its setups as copies that keep their ids, linked
    // as in the copy constructor; signals.
    virtual CBHOverhaul& operator=(const CBHOverhaul& other);
    // The settings of group become those of the job's own group.
    void AssignOverhaulGroup(const CBHGroup& group);

    int GetClassId() override;
    // Deep: properties, structure, job group, splice, result type, setups.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    // Reading reads the header with its user strings. Writing stamps the
    // header with the settings user (unless that is empty) and the time of
    // the latest measurement (none for a template). A header that does not
    // read or write fails Load or Save.
    bool CheckHeader(QIODevice* device, bool reading) override;
    // Reading replaces the whole job: the setups it held are deleted. A
    // member that fails while reading fails the read with the archive's
    // read error, so a partial job never reads as a whole one.
    bool Serialize(CBArchive& ar) override;
    QString GetTypeText() override;
    QString GetTypeText(int type) override;
    void ClearError(bool deep) override;
    // The own error, else the first of structure, job group, properties,
    // splice, result type and the setups in list order.
    int GetLastError(bool clear) override;

    // Writes a copy of the job without measurements and splices whose only
    // setup is a type 1 setup made after the last setup; the job itself
    // stays as it is. False, with the copy's error, when the copy does not
    // save.
    virtual bool SaveAsTemplate(const QString& path);
    // The count, then each setup's frame. A read adds each setup before it
    // reads it, so the setup id counter passes the ids read.
    virtual bool SerializeLaserSetups(CBArchive& ar);

    CBHOverhaulProperties& GetProperties();
    const CBHOverhaulProperties& GetProperties() const;
    CBHOverhaulStructure& GetStructure();
    const CBHOverhaulStructure& GetStructure() const;
    CBHGroup& GetOverhaulGroup();
    const CBHGroup& GetOverhaulGroup() const;
    // The line preset of the job's own group.
    CBHLinePreset& GetLinePreset();
    const CBHLinePreset& GetLinePreset() const;
    CBHSplice& GetSplice();
    const CBHSplice& GetSplice() const;
    CBHResultType& GetResultType();
    const CBHResultType& GetResultType() const;
    // Kept for the file's header; the device module fills its strings.
    CBQuorvaneAxoFile& GetFileHeader();
    const CBQuorvaneAxoFile& GetFileHeader() const;
    // The result polygon of the job; null while the job cannot make one.
    CBHPolygon* GetPolygon();

    // The latest date-time among the last measurements of the planes; null
    // without measurements.
    QDateTime GetLastMeasurementDateTime() const;
    // Where the chain of splices from the setup ends; -1 when it has none.
    int GetReferenceChainEnd(int laserSetupId) const;

    int GetLaserSetupCount() const;
    // Null outside the list.
    CBHLaserSetup* GetLaserSetup(int index) const;
    CBHLaserSetup* GetLastLaserSetup() const;
    CBHLaserSetup* FindLaserSetup(int id) const;
    // A new setup of type, named "Laser setup n" after the count; null for
    // type 0.
    CBHLaserSetup* AddLaserSetup(int type);
    // Takes the setup out of the list; it is not deleted.
    bool RemoveLaserSetupAt(int index);
    // Takes a listed setup out of the list after deleting the measurements
    // made with it; false, with nothing changed, for a setup not listed.
    bool RemoveLaserSetup(QObject* setup);
    // RemoveLaserSetup, then deletes the setup.
    bool RemoveLaserSetupById(int id);
    // The last selected setup that is rotating exactly when the result type
    // asks for a rotating reference; null when none is.
    CBHLaserSetup* GetReferenceLaserSetup() const;
    // Whether the reference setup is rotating; without one, whether the
    // result type asks for a rotating reference.
    bool IsReferenceRotating() const;

    // The default gap and length of structure items (mm): 100 mm, or 4 inch
    // outside the metric system.
    static double GetDefaultDistance();
    // The validator of lengths: 0 or more, up to the length limit.
    static bool ValidateLength(const double* value, void* context, QString* message);

protected slots:
    void slotLaserSetupRemoved(QObject* a_pRemovedSetup);

private:
    void Init();
    // The list takes setup, and its destruction takes it out again.
    void Adopt(CBHLaserSetup* setup);
    // Copies of other's setups with their ids, owned by this job.
    void CopyLaserSetups(const CBHOverhaul& other);
    // Deletes every listed setup and empties the list.
    void DeleteLaserSetups();
    // Links planes to the elements, measurements to the setups and the
    // splice's planes to the elements that their ids name in this job.
    void RelinkById();
    // The template the copy of SaveAsTemplate writes.
    void PrepareTemplate();
    QList<CBHMeasurementPlane*> Planes() const;
    bool ReadLaserSetups(CBArchive& ar);

    QList<CBHLaserSetup*> m_laserSetups;
    CBHOverhaulProperties m_properties;
    CBQuorvaneAxoFile m_fileHeader;
    CBHOverhaulStructure m_structure;
    CBHGroup m_overhaulGroup;
    CBHSplice m_splice;
    CBHResultType m_resultType;
    // Set only on the copy that SaveAsTemplate writes: its header has no time.
    bool m_template = false;
};
