/*
 * Ties each weapon class to the text name under which it can be created. A single function does
 * it: a static flag turns repeated calls into no-ops, the play field's types are registered first,
 * and the weapon classes follow in a fixed order. The list takes in blades, worn blasters and
 * turrets as well as guns and projectiles. A new weapon class needs both its include and a line
 * here, placed after the line of any registered class that it names as its base.
 */
#include "weapons/WeaponsTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "playfield/PlayfieldTypes.h"
#include "weapons/AquilaController.h"
#include "weapons/ArrowController.h"
#include "weapons/AxeController.h"
#include "weapons/BaseBulletController.h"
#include "weapons/BaseBulletExplosionController.h"
#include "weapons/BaseGunController.h"
#include "weapons/BaseGunSeparateController.h"
#include "weapons/BaseSawSeparate.h"
#include "weapons/BaseTurretController.h"
#include "weapons/BaseWornBlaster.h"
#include "weapons/BaseballBatController.h"
#include "weapons/BeowulfController.h"
#include "weapons/BowController.h"
#include "weapons/BulletCandy.h"
#include "weapons/BulletGravity.h"
#include "weapons/BulletJavelinController.h"
#include "weapons/BulletNaval.h"
#include "weapons/BulletRocketLauncher.h"
#include "weapons/BulletShinamyController.h"
#include "weapons/CameraBlastController.h"
#include "weapons/CeilingTurretController.h"
#include "weapons/ChainSawController.h"
#include "weapons/CrossbowController.h"
#include "weapons/ExcaliburController.h"
#include "weapons/FlameThrower.h"
#include "weapons/GatlingTurretController.h"
#include "weapons/GravityGunController.h"
#include "weapons/GunTitanFanManController.h"
#include "weapons/HwachaArrowController.h"
#include "weapons/IceSwordController.h"
#include "weapons/JavelinController.h"
#include "weapons/LightSaberController.h"
#include "weapons/MagicbookController.h"
#include "weapons/NavalTurretController.h"
#include "weapons/NeedleController.h"
#include "weapons/OpticBlastController.h"
#include "weapons/PaperCanonController.h"
#include "weapons/PistolGunController.h"
#include "weapons/PistolGunVariant.h"
#include "weapons/PrefabMgrTest.h"
#include "weapons/RubberBulletController.h"
#include "weapons/ShellsCasingController.h"
#include "weapons/ShotgunController.h"
#include "weapons/SnowFlakeController.h"
#include "weapons/SonicBulletController.h"
#include "weapons/SonicGunController.h"
#include "weapons/SpeakerBlastController.h"
#include "weapons/SpikeSawController.h"
#include "weapons/SwordController.h"
#include "weapons/SwordTitianTvMan.h"
#include "weapons/TVBlastController.h"
#include "weapons/TVOctopusController.h"
#include "weapons/TeslaGunController.h"
#include "weapons/ThorHammerController.h"
#include "weapons/ThunderBoltController.h"
#include "weapons/TridentController.h"
#include "weapons/WukongStaffController.h"
#include "weapons/YonduArrowController.h"

namespace Tumbleworks {

void RegisterWeaponsTypes() {
    // The flag lasts for the whole run and is shared by all callers. Checking and setting it are
    // separate steps without a lock, so the first call should not race with another thread.
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a call that came back here during registration would return
    // at once instead of registering the types twice. It also means that an exception further down
    // is not followed by a second attempt on the next call.
    registered = true;
    RegisterPlayfieldTypes();  // the bases come first
    using Platform::RegisterComponentType;
    // The text is the key that templates use, and the compiler does not compare it with the class
    // name. Renaming a class therefore leaves existing templates working as long as the text stays
    // the same, while changing the text breaks the templates that still use the old one.
    RegisterComponentType<BaseGunController>("BaseGunController");
    RegisterComponentType<PistolGunController>("PistolGunController");
    // From here to SniperController the classes have no header named after them in the include
    // list; their declarations come in through the other weapon headers. Removing an include that
    // looks unrelated can therefore break these lines.
    RegisterComponentType<Ak47Controller>("Ak47Controller");
    RegisterComponentType<Ar15Controller>("Ar15Controller");
    RegisterComponentType<MinigunController>("MinigunController");
    RegisterComponentType<PKMController>("PKMController");
    RegisterComponentType<AcidGunController>("AcidGunController");
    RegisterComponentType<CandyGunController>("CandyGunController");
    RegisterComponentType<CyberpunkGunController>("CyberpunkGunController");
    RegisterComponentType<GiantGunController>("GiantGunController");
    RegisterComponentType<PlasmaGunController>("PlasmaGunController");
    RegisterComponentType<RocketLauncherController>("RocketLauncherController");
    RegisterComponentType<SineBlasterGunController>("SineBlasterGunController");
    RegisterComponentType<SmallGunController>("SmallGunController");
    RegisterComponentType<SniperController>("SniperController");
    RegisterComponentType<ShotgunController>("ShotgunController");
    RegisterComponentType<JavelinController>("JavelinController");
    // Has to stay below BaseGunController, which its DescribeType names as its base.
    RegisterComponentType<TeslaGunController>("TeslaGunController");
    RegisterComponentType<SonicGunController>("SonicGunController");
    // The general turret stands ahead of the three specific ones, following the rule that bases
    // come first.
    RegisterComponentType<BaseTurretController>("BaseTurretController");
    RegisterComponentType<CeilingTurretController>("CeilingTurretController");
    RegisterComponentType<GatlingTurretController>("GatlingTurretController");
    RegisterComponentType<NavalTurretController>("NavalTurretController");
    // The same order holds for projectiles: the two general bullet classes come before the special
    // ones.
    RegisterComponentType<BaseBulletController>("BaseBulletController");
    RegisterComponentType<BaseBulletExplosionController>("BaseBulletExplosionController");
    RegisterComponentType<BulletRocketLauncher>("BulletRocketLauncher");
    RegisterComponentType<BulletNaval>("BulletNaval");
    RegisterComponentType<BulletJavelinController>("BulletJavelinController");
    RegisterComponentType<RubberBulletController>("RubberBulletController");
    RegisterComponentType<SonicBulletController>("SonicBulletController");
    RegisterComponentType<ShellsCasingController>("ShellsCasingController");
    RegisterComponentType<PaperCanonController>("PaperCanonController");
    RegisterComponentType<SnowFlakeController>("SnowFlakeController");
    RegisterComponentType<PrefabMgrTest>("PrefabMgrTest");
    RegisterComponentType<SwordController>("SwordController");
    RegisterComponentType<ChainSawController>("ChainSawController");
    RegisterComponentType<SpikeSawController>("SpikeSawController");
    RegisterComponentType<BaseSawSeparate>("BaseSawSeparate");
    RegisterComponentType<BaseGunSeparateController>("BaseGunSeparateController");
    RegisterComponentType<GravityGunController>("GravityGunController");
    RegisterComponentType<BulletGravity>("BulletGravity");
    RegisterComponentType<BowController>("BowController");
    RegisterComponentType<CrossbowController>("CrossbowController");
    RegisterComponentType<FlameThrower>("FlameThrower");
    RegisterComponentType<GunTitanFanManController>("GunTitanFanManController");
    RegisterComponentType<AxeController>("AxeController");
    RegisterComponentType<BaseballBatController>("BaseballBatController");
    RegisterComponentType<AquilaController>("AquilaController");
    // This class names BaseObjectController as its base, which is not in this list, so it depends
    // on the play field's registration above and not on a neighbouring line.
    RegisterComponentType<ThorHammerController>("ThorHammerController");
    RegisterComponentType<ExcaliburController>("ExcaliburController");
    RegisterComponentType<NeedleController>("NeedleController");
    RegisterComponentType<SwordTitianTvMan>("SwordTitianTvMan");
    RegisterComponentType<IceSwordController>("IceSwordController");
    // The trident's DescribeType names IceSwordController as its base, so these two lines must
    // keep their order.
    RegisterComponentType<TridentController>("TridentController");
    RegisterComponentType<LightSaberController>("LightSaberController");
    RegisterComponentType<ArrowController>("ArrowController");
    RegisterComponentType<BulletCandy>("BulletCandy");
    RegisterComponentType<HwachaArrowController>("HwachaArrowController");
    RegisterComponentType<BaseWornBlaster>("BaseWornBlaster");
    RegisterComponentType<BeowulfController>("BeowulfController");
    RegisterComponentType<CameraBlastController>("CameraBlastController");
    RegisterComponentType<SpeakerBlastController>("SpeakerBlastController");
    RegisterComponentType<OpticBlastController>("OpticBlastController");
    RegisterComponentType<TVBlastController>("TVBlastController");
    // Derives from TVBlastController, which is why it follows that line.
    RegisterComponentType<TVOctopusController>("TVOctopusController");
    // Its direct C++ base, BaseHoverStriker, is abstract and has no line here. The class describes
    // itself with BaseObjectController instead, so no weapon line has to come before it.
    RegisterComponentType<ThunderBoltController>("ThunderBoltController");
    RegisterComponentType<YonduArrowController>("YonduArrowController");
    RegisterComponentType<WukongStaffController>("WukongStaffController");
    RegisterComponentType<MagicbookController>("MagicbookController");
    RegisterComponentType<BulletShinamyController>("BulletShinamyController");
}

}  // namespace Tumbleworks
