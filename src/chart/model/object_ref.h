// A pointer to a chart object that outlives the current call.
#pragma once

namespace luma {

struct ChartObject;

/// Behaves as a `ChartObject*` that becomes null when DestroyChartObject or FreeChart destroys its object.
/// Use it for every global that remembers an object.
class ObjectRef {
public:
    ObjectRef(ChartObject* object = nullptr);
    ObjectRef(const ObjectRef& other) : ObjectRef(other.m_object) {}
    ObjectRef& operator=(const ObjectRef& other) { return *this = other.m_object; }
    ObjectRef& operator=(ChartObject* object) {
        m_object = object;
        return *this;
    }
    ~ObjectRef();

    ChartObject* get() const { return m_object; }
    operator ChartObject*() const { return m_object; }
    ChartObject* operator->() const { return m_object; }
    ChartObject& operator*() const { return *m_object; }

    /// Nulls every reference to the object.
    static void Forget(const ChartObject& object);

private:
    ChartObject* m_object = nullptr;
    ObjectRef* m_next = nullptr;
};

} // namespace luma
