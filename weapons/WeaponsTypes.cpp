#include "weapons/WeaponsTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "playfield/PlayfieldTypes.h"
#include "weapons/BaseBulletController.h"
#include "weapons/BaseBulletExplosionController.h"
#include "weapons/BaseGunController.h"
#include "weapons/BaseWornBlaster.h"
#include "weapons/BeowulfController.h"
#include "weapons/BulletJavelinController.h"
#include "weapons/BulletNaval.h"
#include "weapons/BulletRocketLauncher.h"
#include "weapons/CameraBlastController.h"
#include "weapons/OpticBlastController.h"
#include "weapons/PaperCanonController.h"
#include "weapons/PistolGunController.h"
#include "weapons/PistolGunVariant.h"
#include "weapons/PrefabMgrTest.h"
#include "weapons/RubberBulletController.h"
#include "weapons/ShellsCasingController.h"
#include "weapons/SnowFlakeController.h"
#include "weapons/SonicBulletController.h"
#include "weapons/SpeakerBlastController.h"
#include "weapons/TVBlastController.h"
#include "weapons/TVOctopusController.h"

namespace Tumbleworks {

void RegisterWeaponsTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterPlayfieldTypes();  // the bases come first
    using Platform::RegisterComponentType;
    RegisterComponentType<BaseGunController>("BaseGunController");
    RegisterComponentType<PistolGunController>("PistolGunController");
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
    RegisterComponentType<BaseWornBlaster>("BaseWornBlaster");
    RegisterComponentType<BeowulfController>("BeowulfController");
    RegisterComponentType<CameraBlastController>("CameraBlastController");
    RegisterComponentType<SpeakerBlastController>("SpeakerBlastController");
    RegisterComponentType<OpticBlastController>("OpticBlastController");
    RegisterComponentType<TVBlastController>("TVBlastController");
    RegisterComponentType<TVOctopusController>("TVOctopusController");
}

}  // namespace Tumbleworks
