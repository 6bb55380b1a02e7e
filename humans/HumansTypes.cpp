/*
 * Gives the component registry the ragdoll human types, pairing each C++ class with the text name
 * it is registered under. The one function first runs the playfield registration, then works
 * through a fixed list: the whole-body controller, body parts and clothes, the other characters,
 * and last the titans. A function-local flag is the only state, so the list runs on the first call
 * and later calls return at once. The headers above are needed because each registration names its
 * concrete class as a template argument, so a new component needs both its include and its own
 * line in the list.
 */
#include "humans/HumansTypes.h"

#include "humans/AlienBugController.h"
#include "humans/BaseBodyPartController.h"
#include "humans/BaseClothes.h"
#include "humans/BaseCreatureController.h"
#include "humans/BaseShinCharacterController.h"
#include "humans/BaseSprunkiCharacter.h"
#include "humans/BaseSyringe.h"
#include "humans/BloodSplashController.h"
#include "humans/BodyPartPlastic.h"
#include "humans/BodyPartShin.h"
#include "humans/BodyPartSnow.h"
#include "humans/BodyPartTitanMan.h"
#include "humans/BodyPartTomato.h"
#include "humans/BodypartMetal.h"
#include "humans/ChainsawManController.h"
#include "humans/ChainsawPartController.h"
#include "humans/ClothesPartController.h"
#include "humans/HammerTitanCameraManController.h"
#include "humans/HandChainSawRexController.h"
#include "humans/HumanController.h"
#include "humans/JasonVoorheesToiletController.h"
#include "humans/LaserController.h"
#include "humans/RespiratorMaskController.h"
#include "humans/ScientistSkibidiController.h"
#include "humans/ShinKnucleController.h"
#include "humans/ShinShadowController.h"
#include "humans/ShinSonicController.h"
#include "humans/ShinTailsController.h"
#include "humans/ShinamyController.h"
#include "humans/SkibidiPoliceJetpackController.h"
#include "humans/TitanCameraManController.h"
#include "humans/TitanChainSawRexController.h"
#include "humans/TitanClockManController.h"
#include "humans/TitanFanManController.h"
#include "humans/TitanGunManController.h"
#include "humans/TitanSpeakerManController.h"
#include "humans/TitanTiviManController.h"
#include "humans/ToiletHydraController.h"
#include "humans/ToiletMonsterController.h"
#include "humans/ToiletPoliceController.h"
#include "humans/ToiletScientistController.h"
#include "humans/ToiletmanController.h"
#include "platform/core/ComponentRegistry.h"
#include "playfield/PlayfieldTypes.h"

namespace Tumbleworks {

void RegisterHumansTypes() {
    // Keeps its value between calls and starts false. It is a plain bool with no lock, so calls
    // must not overlap on different threads.
    static bool registered = false;
    // On a second call the flag is already true, so neither the playfield registration nor any
    // line of the list runs again and no name is registered twice from here.
    if (registered) return;
    // Set before the work rather than after it, so a call that came back here during the
    // registrations below would return instead of starting the list again.
    registered = true;
    // Must stay ahead of the list, which relies on the playfield module: HumanController, for one,
    // implements the playfield interfaces for living, saved and accessory-wearing objects.
    RegisterPlayfieldTypes();
    // The template argument and the string are independent. The compiler checks the class but not
    // the text, so a misspelt name still builds, and renaming a class leaves its registered name
    // unchanged until the string is edited too.
    Platform::RegisterComponentType<HumanController>("HumanController");
    Platform::RegisterComponentType<BaseBodyPartController>("BaseBodyPartController");
    Platform::RegisterComponentType<ClothesPartController>("ClothesPartController");
    Platform::RegisterComponentType<BaseClothes>("BaseClothes");
    Platform::RegisterComponentType<BodyPartTomato>("BodyPartTomato");
    Platform::RegisterComponentType<BodyPartShin>("BodyPartShin");
    // The lower-case p matches the class and its header, unlike the neighbouring BodyPart names.
    // Keep the string exactly so, since a different spelling would be a different name.
    Platform::RegisterComponentType<BodypartMetal>("BodypartMetal");
    Platform::RegisterComponentType<BodyPartPlastic>("BodyPartPlastic");
    Platform::RegisterComponentType<BodyPartSnow>("BodyPartSnow");
    Platform::RegisterComponentType<BodyPartTitanMan>("BodyPartTitanMan");
    Platform::RegisterComponentType<BaseSyringe>("BaseSyringe");
    Platform::RegisterComponentType<BloodSplashController>("BloodSplashController");
    Platform::RegisterComponentType<RespiratorMaskController>("RespiratorMaskController");
    Platform::RegisterComponentType<ChainsawManController>("ChainsawManController");
    Platform::RegisterComponentType<ChainsawPartController>("ChainsawPartController");
    Platform::RegisterComponentType<BaseSprunkiCharacter>("BaseSprunkiCharacter");
    // The spelling follows the class name here as well, so correcting the string alone would
    // change the name the type is registered under.
    Platform::RegisterComponentType<ShinKnucleController>("ShinKnucleController");
    Platform::RegisterComponentType<AlienBugController>("AlienBugController");
    Platform::RegisterComponentType<BaseShinCharacterController>("BaseShinCharacterController");
    Platform::RegisterComponentType<ShinamyController>("ShinamyController");
    Platform::RegisterComponentType<ShinShadowController>("ShinShadowController");
    Platform::RegisterComponentType<ShinSonicController>("ShinSonicController");
    Platform::RegisterComponentType<ShinTailsController>("ShinTailsController");
    Platform::RegisterComponentType<ToiletmanController>("ToiletmanController");
    Platform::RegisterComponentType<ToiletPoliceController>("ToiletPoliceController");
    Platform::RegisterComponentType<ToiletScientistController>("ToiletScientistController");
    Platform::RegisterComponentType<ToiletMonsterController>("ToiletMonsterController");
    Platform::RegisterComponentType<ToiletHydraController>("ToiletHydraController");
    Platform::RegisterComponentType<SkibidiPoliceJetpackController>("SkibidiPoliceJetpackController");
    Platform::RegisterComponentType<JasonVoorheesToiletController>("JasonVoorheesToiletController");
    Platform::RegisterComponentType<ScientistSkibidiController>("ScientistSkibidiController");
    // The titans.
    Platform::RegisterComponentType<LaserController>("LaserController");
    Platform::RegisterComponentType<HammerTitanCameraManController>("HammerTitanCameraManController");
    Platform::RegisterComponentType<TitanCameraManController>("TitanCameraManController");
    Platform::RegisterComponentType<TitanTiviManController>("TitanTiviManController");
    Platform::RegisterComponentType<TitanChainSawRexController>("TitanChainSawRexController");
    Platform::RegisterComponentType<HandChainSawRexController>("HandChainSawRexController");
    Platform::RegisterComponentType<TitanClockManController>("TitanClockManController");
    Platform::RegisterComponentType<TitanFanManController>("TitanFanManController");
    Platform::RegisterComponentType<TitanGunManController>("TitanGunManController");
    // Nothing runs after this last entry, and the function returns no result, so a caller cannot
    // tell a first call from a repeated one.
    Platform::RegisterComponentType<TitanSpeakerManController>("TitanSpeakerManController");
}

}  // namespace Tumbleworks
