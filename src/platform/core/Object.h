#pragma once
#include <memory>
#include <string>

namespace qb {

// Base of everything that lives in a scene. Its life token lets weak handles tell whether the
// object still exists, the way an engine's destroyed object compares equal to null.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<char> LifeToken() const { return life_; }
    // Marks the object dead for every handle (used just before it is deleted).
    void Kill() { life_.reset(); }
    bool IsAlive() const { return static_cast<bool>(life_); }

private:
    std::shared_ptr<char> life_;
};

}  // namespace qb
