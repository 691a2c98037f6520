// A pointer to a chart object that outlives the current call.
#include "chart/model/object_ref.h"

namespace luma {
namespace {

/// Every live reference, newest first. There are only ever a few dozen.
constinit ObjectRef* gReferences = nullptr;

} // namespace

ObjectRef::ObjectRef(ChartObject* object) : m_object(object), m_next(gReferences) {
    gReferences = this;
}

ObjectRef::~ObjectRef() {
    ObjectRef** link = &gReferences;
    while (*link != this) link = &(*link)->m_next;
    *link = m_next;
}

void ObjectRef::Forget(const ChartObject& object) {
    for (ObjectRef* reference = gReferences; reference; reference = reference->m_next) {
        if (reference->m_object == &object) reference->m_object = nullptr;
    }
}

} // namespace luma
