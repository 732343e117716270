/*
 * A minimal persistent model class for archive tests: TestNode holds a number, a text and a list
 * of child nodes it owns, and serializes them between BeginObject and EndObject with the children
 * nested after their count. Its modified, error and child-error calls pass down to the children
 * when asked deep, and its setters emit signalModified only on a real change. TestRoot adds the
 * measurement-file header, which CheckHeader reads or writes on the device ahead of the tree.
 */
#pragma once

#include "CBArchive.h"
#include "CBObject.h"
#include "CBQuorvaneAxoFile.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

// A small persistent class: a few fields, an optional nested child and an
// owned list of children, written the way every model class writes itself.
class TestNode : public CBObject
{
    Q_OBJECT

public:
    static constexpr int CLASS_ID = 399000;

    explicit TestNode(QObject* parent = nullptr, const char* name = nullptr)
        : CBObject(parent, name)
    {
    }

    int GetClassId() override { return CLASS_ID; }

    void SetNumber(int number)
    {
        if (number == m_number)
            return;
        m_number = number;
        emit signalModified();
    }
    int GetNumber() const { return m_number; }

    void SetText(const QString& text)
    {
        // A null and an empty text compare equal as QString, so the null check makes a switch
        // between them count as a change.
        if (text == m_text && text.isNull() == m_text.isNull())
            return;
        m_text = text;
        emit signalModified();
    }
    const QString& GetText() const { return m_text; }

    TestNode* AddChild()
    {
        // Each child is owned by the list and also gets this node as its QObject parent.
        m_children.push_back(std::make_unique<TestNode>(this));
        return m_children.back().get();
    }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // There is no bounds check: i must lie in 0 to GetChildCount() - 1.
    TestNode* GetChild(int i) const { return m_children[i].get(); }

    void SetModified(unsigned bits, bool deep) override
    {
        CBObject::SetModified(bits, deep);
        if (deep)
            for (auto& child : m_children)
                child->SetModified(bits, deep);
    }
    void ClearModified(bool deep) override
    {
        CBObject::ClearModified(deep);
        if (deep)
            for (auto& child : m_children)
                child->ClearModified(deep);
    }
    void ClearError(bool deep) override
    {
        CBObject::ClearError(deep);
        if (deep)
            ClearChildErrors(Children(), deep);
    }
    int GetLastError(bool clear) override
    {
        // The node's own error wins; only when it has none is the first child error asked for,
        // with the same clear flag.
        if (const int own = CBObject::GetLastError(clear))
            return own;
        return FirstChildError(Children(), clear);
    }

    bool Serialize(CBArchive& ar) override
    {
        if (!BeginObject(ar, GetClassId()))
            return false;
        if (ar.IsReading())
        {
            ar >> m_number >> m_text;
            int count = 0;
            ar >> count;
            // The test class trusts no count beyond a small fixed limit.
            if (count < 0 || count > 16)
                return false;
            // Reading replaces any existing children; the loop stops early once the archive
            // reports a failure, keeping the children read so far.
            m_children.clear();
            for (int i = 0; i < count && ar.IsOk(); ++i)
                AddChild()->Serialize(ar);
        }
        else
        {
            // The child count goes between the text and the children, in the order the reading
            // branch expects.
            ar << m_number << m_text << GetChildCount();
            for (auto& child : m_children)
                child->Serialize(ar);
        }
        EndObject(ar, GetClassId());
        return ar.IsOk();
    }

    std::vector<TestNode*> Children() const
    {
        std::vector<TestNode*> list;
        for (auto& child : m_children)
            list.push_back(child.get());
        return list;
    }

private:
    int m_number = 0;
    QString m_text;
    std::vector<std::unique_ptr<TestNode>> m_children;
};

// A file root: the measurement-file header with its user strings ahead of
// the tree, as the job roots write it.
class TestRoot : public TestNode
{
    Q_OBJECT

public:
    using TestNode::TestNode;

    bool CheckHeader(QIODevice* device, bool reading) override
    {
        return reading ? m_header.ReadHeader(device, true) : m_header.WriteHeader(device, true);
    }
    CBQuorvaneAxoFile& GetFileHeader() { return m_header; }

private:
    CBQuorvaneAxoFile m_header;
};
