#pragma once

namespace wsp {

// Marker of every model: what the model registry hands out. Derived from virtually, so a model
// that reaches it through both BaseData and ISerializableData still has one.
class IBaseData {
public:
    virtual ~IBaseData() = default;
};

} // namespace wsp
