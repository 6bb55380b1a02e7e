#pragma once
#include "framework/GameEvent.h"
#include "playfield/IBullet.h"
#include "weapons/SwordController.h"

namespace Tumbleworks {

/// A blade that flies: launched along its up axis, it stabs and holds what it hits as a sword
/// does, with the shooter's damage by its size. It stays until the map is reset.
///
/// Template contract, besides the sword's: a dynamic body; the point's collider tagged "Blade";
/// speed (units/s, within the physics cap).
class ArrowController : public SwordController, public IBullet {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ArrowController>& t);

    float speed = 10;

    void Awake() override;
    void OnDestroy() override;
    void StartMove(float damageBullet, float scale, int excludeLayer,
                   std::vector<Platform::Ref<Platform::GameObject>> excludeGameobjects) override;
    MaterialType GetMaterialObject() override { return MaterialType::Wood; }
    bool IsHumanCanHold() override { return false; }

private:
    VexaFramework::EventToken resetToken_;
};

}  // namespace Tumbleworks
