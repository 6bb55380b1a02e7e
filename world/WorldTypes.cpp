/*
 * Enters the component types of the world in the platform's registry, each under a text name. A
 * single function does this in a fixed order, after the play field's types, and a static flag
 * turns later calls into no-ops. Each registration is a template instantiated with the concrete
 * class, which is why the headers of all these types are included here.
 */
#include "world/WorldTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "playfield/PlayfieldTypes.h"
#include "world/AcidPoolController.h"
#include "world/BaseCathodeLight.h"
#include "world/BaseExplosiveObject.h"
#include "world/BaseHoleAttract.h"
#include "world/BaseMechanicObject.h"
#include "world/BasePowerItemController.h"
#include "world/BaseRopeController.h"
#include "world/BaseVehicleController.h"
#include "world/BlackholeBombController.h"
#include "world/BlackholeController.h"
#include "world/BlackholeShinShadow.h"
#include "world/BlastItemController.h"
#include "world/BombController.h"
#include "world/ChairBusController.h"
#include "world/ChristmasBallController.h"
#include "world/ClusterBombController.h"
#include "world/ConveyorBeltController.h"
#include "world/DroneBombController.h"
#include "world/EBombController.h"
#include "world/ElasticController.h"
#include "world/ExcavatorController.h"
#include "world/FireItemController.h"
#include "world/FirePaticleController.h"
#include "world/GasSmokeController.h"
#include "world/GrenadeController.h"
#include "world/HwachaController.h"
#include "world/HydraulicLadderController.h"
#include "world/JetengineController.h"
#include "world/JetpackController.h"
#include "world/LandMineController.h"
#include "world/LavaPoolController.h"
#include "world/LightningItemController.h"
#include "world/LittleHelicopterController.h"
#include "world/MiniClusterBomb.h"
#include "world/MotobikeController.h"
#include "world/ParachuteController.h"
#include "world/PetrolBombController.h"
#include "world/PickupTruck.h"
#include "world/PizzaCutBombController.h"
#include "world/PullItemController.h"
#include "world/RobotBombController.h"
#include "world/SheepBombController.h"
#include "world/SmokeGrenadeController.h"
#include "world/SpringSpiral.h"
#include "world/SpringTableController.h"
#include "world/TankT90Controller.h"
#include "world/TimeBombController.h"
#include "world/TomahawkController.h"
#include "world/ToolFixedDistanceController.h"
#include "world/TrapController.h"
#include "world/TrebuchetController.h"
#include "world/VehiclePart.h"
#include "world/WaterPoolController.h"

namespace Tumbleworks {

// Call this before creating templates that name these components. An explicit call also fixes the
// order, which static initialisers spread over several source files would not.
void RegisterWorldTypes() {
    // A plain bool without a lock: it guards against repeated calls, not against two threads
    // making the first call together.
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a nested call during registration returns at once instead of
    // entering the list again.
    registered = true;
    RegisterPlayfieldTypes();  // the bases come first
    // The string is the key by which templates find the type, separate from the C++ name. Renaming
    // a class therefore does not require a new string, and changing a string breaks the templates
    // that use the old one. A new component needs its header above and a line here, placed after
    // the type it derives from.
    Platform::RegisterComponentType<BaseCathodeLight>("BaseCathodeLight");
    Platform::RegisterComponentType<BaseRopeController>("BaseRopeController");
    Platform::RegisterComponentType<ElasticController>("ElasticController");
    Platform::RegisterComponentType<ToolFixedDistanceController>("ToolFixedDistanceController");
    Platform::RegisterComponentType<SpringSpiral>("SpringSpiral");
    // Registered as a usable liquid, not just as a base: its own React stops burning and its
    // SplashEffect names the water splash. Both are virtual, so other liquids can replace them.
    Platform::RegisterComponentType<WaterPoolController>("WaterPoolController");
    Platform::RegisterComponentType<AcidPoolController>("AcidPoolController");
    Platform::RegisterComponentType<LavaPoolController>("LavaPoolController");
    // From here on, a type whose name starts with Base comes ahead of the group it belongs to;
    // keep that order when inserting entries.
    Platform::RegisterComponentType<BaseMechanicObject>("BaseMechanicObject");
    Platform::RegisterComponentType<ConveyorBeltController>("ConveyorBeltController");
    Platform::RegisterComponentType<HydraulicLadderController>("HydraulicLadderController");
    Platform::RegisterComponentType<JetengineController>("JetengineController");
    Platform::RegisterComponentType<SpringTableController>("SpringTableController");
    Platform::RegisterComponentType<TrapController>("TrapController");
    Platform::RegisterComponentType<JetpackController>("JetpackController");
    Platform::RegisterComponentType<ParachuteController>("ParachuteController");
    Platform::RegisterComponentType<BaseExplosiveObject>("BaseExplosiveObject");
    Platform::RegisterComponentType<GrenadeController>("GrenadeController");
    Platform::RegisterComponentType<LandMineController>("LandMineController");
    Platform::RegisterComponentType<PetrolBombController>("PetrolBombController");
    Platform::RegisterComponentType<TimeBombController>("TimeBombController");
    Platform::RegisterComponentType<BombController>("BombController");
    // This class has no header of its own name in the list above; its declaration comes in through
    // one of the others. The same holds for FireworkController.
    Platform::RegisterComponentType<NuclearBombController>("NuclearBombController");
    Platform::RegisterComponentType<EBombController>("EBombController");
    Platform::RegisterComponentType<ChristmasBallController>("ChristmasBallController");
    Platform::RegisterComponentType<SmokeGrenadeController>("SmokeGrenadeController");
    Platform::RegisterComponentType<SheepBombController>("SheepBombController");
    Platform::RegisterComponentType<PizzaCutBombController>("PizzaCutBombController");
    Platform::RegisterComponentType<TomahawkController>("TomahawkController");
    Platform::RegisterComponentType<FireworkController>("FireworkController");
    Platform::RegisterComponentType<ClusterBombController>("ClusterBombController");
    // Has its own entry beside ClusterBombController, so templates can name either one
    // independently.
    Platform::RegisterComponentType<MiniClusterBomb>("MiniClusterBomb");
    Platform::RegisterComponentType<RobotBombController>("RobotBombController");
    Platform::RegisterComponentType<DroneBombController>("DroneBombController");
    Platform::RegisterComponentType<BasePowerItemController>("BasePowerItemController");
    Platform::RegisterComponentType<BlastItemController>("BlastItemController");
    Platform::RegisterComponentType<LightningItemController>("LightningItemController");
    Platform::RegisterComponentType<FireItemController>("FireItemController");
    Platform::RegisterComponentType<PullItemController>("PullItemController");
    // The spelling is part of the key and matches the class name; correcting it here alone would
    // leave templates asking for an unregistered name.
    Platform::RegisterComponentType<FirePaticleController>("FirePaticleController");
    Platform::RegisterComponentType<GasSmokeController>("GasSmokeController");
    // Vehicles and holes.
    Platform::RegisterComponentType<BaseVehicleController>("BaseVehicleController");
    Platform::RegisterComponentType<VehiclePart>("VehiclePart");
    Platform::RegisterComponentType<ChairBusController>("ChairBusController");
    Platform::RegisterComponentType<PickupTruck>("PickupTruck");
    Platform::RegisterComponentType<MotobikeController>("MotobikeController");
    // VehicleTwinGuns, the gun pair of the tank and the helicopter, has no entry: it is a plain
    // class without a component base, driven by its vehicle through direct calls and not placed by
    // name.
    Platform::RegisterComponentType<TankT90Controller>("TankT90Controller");
    Platform::RegisterComponentType<ExcavatorController>("ExcavatorController");
    Platform::RegisterComponentType<LittleHelicopterController>("LittleHelicopterController");
    Platform::RegisterComponentType<HwachaController>("HwachaController");
    Platform::RegisterComponentType<TrebuchetController>("TrebuchetController");
    // The hole types follow the same order, with the Base entry ahead of the black hole ones.
    Platform::RegisterComponentType<BaseHoleAttract>("BaseHoleAttract");
    Platform::RegisterComponentType<BlackholeController>("BlackholeController");
    Platform::RegisterComponentType<BlackholeShinShadow>("BlackholeShinShadow");
    Platform::RegisterComponentType<BlackholeBombController>("BlackholeBombController");
}

}  // namespace Tumbleworks
