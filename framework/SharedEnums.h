/*
 * Defines the game's enumerations from X-macro lists, each passed to VEXA_DEFINE_ENUM, so an entry
 * is written in one place. Append new entries at the end: one put in the middle raises every later
 * number, and old files then read as other entries. Zero is whatever stands first, which is not
 * always None: ObjectID starts with Knife and its None is 35. Several lists share names such as
 * None, so the enumerations must be scoped and values written with their type.
 */
#pragma once
// The vocabulary shared by the whole game: one X-macro list per enumeration, numbered from 0 in
// list order. Mod files and saved groups hold these numbers and the tables hold the names, so the
// order of every list is part of the file formats.
#include "framework/EnumNames.h"

// clang-format off
#define VEXA_OBJECT_ID_LIST(X) \
    X(Knife) X(Katana) X(Axe) X(LightSaberBlue) X(LightSaberRed) X(Chainsaw) \
    X(CrossbowArrow) X(PowerHammer) X(IceSword) X(Pistol) X(Ak47) X(Shotgun) \
    X(Sniper) X(PlasmaGun) X(Crossbow) X(MiniGun) X(RocketLaucher) X(Flamethrowers) \
    X(Grenade) X(TimeBomb) X(LandMine) X(Firework) X(Tomahawk) X(Bomb) \
    X(Wall) X(Wood) X(Steel) X(TomatoMan) X(PlasticMan) X(MetalMan) \
    X(Rope) X(WoodLath) X(SteelBar) X(Spring) X(Elastic) X(None) \
    X(WallHorz) X(SteelHorz) X(Blast) X(Pull) X(Lightning) X(Fire) \
    X(SyringeAcid) X(SyringeDead) X(SyringeZombie) X(PetrolBomb) X(DroneBomb) X(Motobike) \
    X(PickupTruck) X(BaseballBat) X(Pike) X(Trident) X(Glass) X(Iron1ton) \
    X(BrickCube) X(Ar15) X(PKM) X(TeslaGun) X(CeilingTurret) X(GatlingTurret) \
    X(NavalTurret) X(SyringeRevive) X(MilitaryVest) X(Jetengine) X(MilitaryTrousers) X(MilitaryHelmet) \
    X(MilitaryBoots) X(JohnwickVest) X(JohnwickTrousers) X(JohnwickHelmet) X(JohnwickBoots) X(MedicalVest) \
    X(MedicalTrousers) X(MedicalHelmet) X(MedicalBoots) X(RockmanArmor) X(RockmanTrousers) X(RockmanHelmet) \
    X(RockmanBoots) X(MotorArmor) X(MotorTrousers) X(MotorHelmet) X(MotorBoots) X(SmokeGrenade) \
    X(YonduArrow) X(ClusterBomb) X(MiniClusterBomb) X(SpringTable) X(HydraulicLadder) X(StoneWall) \
    X(Jeep) X(SonicGun) X(TankT90) X(RainbowBlue) X(RainbowHuggy) X(MommyLongLeg) \
    X(RainbowGreen) X(Freddy) X(RainbowOrange) X(Yellow) X(OpticBlast) X(Beowulf) \
    X(Aquila) X(WoodMan2) X(PaperCanon2) X(AlienBug2) X(MetalWheel) X(WoodWheel) \
    X(GravityGun) X(Trap) X(RobotBomb) X(Trebuchet) X(Figure) X(Seek) \
    X(ChainsawMan) X(Javelin) X(NuclearBomb) X(BlueCathodeLight) X(RedCathodeLight) X(ConveyorBelt) \
    X(LittleHelicopter) X(Hwacha) X(WoodenFloor) X(WoodenStair) X(WoodChair) X(Magicbook) \
    X(WukongStaff) X(Parachute) X(CyberpunkGun) X(Grass) X(JetPack) X(Tree) \
    X(Excavator) X(Yellow2) X(RainbowHuggy2) X(Red) X(LevelWater) X(LevelAcid) \
    X(LevelLava) X(ToiletMonster) X(ToiletHydra) X(CameraBlast) X(SpeakerBlast) X(SnowMan) \
    X(SpikeSaw) X(Needle) X(ThunderBolt) X(ChristmasBall) X(SineBlaster) X(CandyGun) \
    X(ZombieMan) X(BlackholeBomb) X(Skeleton) X(SheepBomb) X(InvisibleSteelLath) X(TitanSpeakerMan) \
    X(TitanTiviMan) X(SkibidiPoliceJetpack) X(ScientistSkibidi) X(TitanCameraMan) X(TitanClockMan) X(TitanChainsawRex) \
    X(TitanGunMan) X(TitanFanMan) X(JasonVoorheesToilet) X(AppleCat2) X(BananaCat2) X(Excalibur) \
    X(TVBlast) X(TVOctopus) X(EBomb) X(PizzaCutBomb) X(WoolSheep) X(AlienBug) \
    X(RespiratorMask) X(ShinSonic) X(ShinShadow) X(ShinNamy) X(ShinTails) X(ShinKnucles) \
    X(Sprunki1) X(Sprunki2) X(Sprunki3) X(Sprunki4) X(Sprunki5) X(Sprunki6) \
    X(Sprunki7) X(Sprunki8) X(Sprunki9) X(Sprunki10) X(Sprunki11) X(Sprunki12) \
    X(Sprunki13) X(Sprunki14) X(Sprunki15) X(Sprunki16) X(Sprunki17) X(Sprunki18) \
    X(Sprunki19) X(Sprunki20)

// Some names also occur in ObjectID with other numbers: Rope is 45 here and 30 there,
// CrossbowArrow 12 and 6, so a number cast from one type to the other picks the wrong entry.
#define VEXA_PREFAB_NAME_LIST(X) \
    X(BaseCube) X(BloodEffect) X(BloodGreenEffect) X(BloodSplash) X(TextureFreeze) X(LightningExplosion) \
    X(BulletPistol) X(BulletAk47) X(BulletShotGun) X(BulletSniper) X(BulletPlasma) X(Arrow) \
    X(CrossbowArrow) X(BulletMinigun) X(Rocket) X(BulletAr15) X(BulletPKM) X(BulletCeilingTurret) \
    X(BulletNavalTurret) X(BulletSonicGun) X(BulletGravityGun) X(BloodSpark) X(PlasticSpark) X(MetalSpark) \
    X(BrickSpark) X(WoodSpark) X(SnowSpark) X(PlasticSparkLoop) X(MetalSparkLoop) X(BrickSparkLoop) \
    X(WoodSparkLoop) X(SnowSparkLoop) X(RocketExplosion) X(GrenadeExplosion) X(TimeBombExplosion) X(LandmineExplosion) \
    X(FireworkExplosion) X(TomahawkExplosion) X(BombExplosion) X(BlastExplosion) X(PetrolBombExplosion) X(GlassBreakEffect) \
    X(BeowulfBlastExplosion) X(RobotBombExplosion) X(LineConnectPreview) X(Rope) X(WoodLath) X(SteelBar) \
    X(Elastic) X(SpringSpiral) X(RectangeMultilSelect) X(EffectSpawnItem) X(ClusterBombPart1) X(ClusterBombPart2) \
    X(ClusterBombPart3) X(StoneProjectile) X(BulletJavelin) X(NuclearBombExplosion) X(EffectBreakCathodeLight) X(HwachaArrow) \
    X(LightningBolt) X(RubberBullet) X(LeafBreakEffect) X(TreeBreakParticle) X(LaserBullet) X(ChristmasBallExplosion) \
    X(BulletSine) X(BulletCandy) X(WaterSplash) X(AcidSplash) X(LavaSplash) X(BloodSplash1) \
    X(BloodSplash2) X(BloodSplash3) X(BloodSplash4) X(BulletSmallGun) X(ShellsCasingShotgun) X(ShellsCasingPKM) \
    X(ShellsCasingPistol) X(BulletGiantGun) X(BulletAcidGun) X(ShellsCasingAK47) X(ShellsCasingAR15) X(BlackHole) \
    X(EbombExplosion) X(ElectricRemnant) X(WoolSheep)

// An entry does not say where it opens; the caller passes the canvas too, as SceneMgr does with
// UIHome and CanvasMainHome. Screens and popups share one numbering, so UIHome is 9, right after
// PopupShop.
#define VEXA_UI_NAME_LIST(X) \
    X(UIGameplay) X(PopupSettingGameplay) X(UITutorial) X(PopupRate) X(UIControllHuman) X(UIChooseTemplate) \
    X(UIModEditor) X(UIScreenMobData) X(PopupShop) X(UIHome) X(PopupSaveGroupItem) X(PopupConfirmOverride) \
    X(PopupConfirmDeleteFile) X(PopupStore) X(PopupLogin) X(PopupQuestAccount) X(PopupAccount) X(PopupDetailItemStore) \
    X(PopupReport) X(PopupChangePass) X(PopupRewardGeneral) X(PopupMaintain)
// There is no None, so a zeroed value reads as Living; Tool is 6 here but 1 in CategoryAction.
#define VEXA_CATEGORY_ITEM_TYPE_LIST(X) \
    X(Living) X(Stabbing) X(FireArm) X(Explosive) X(Material) X(Power) X(Tool) X(Chemical) \
    X(Vehicle) X(Clothes) X(Mechanics)

// The digit in a name is one above its number: Map1 is 0 and Map4 is 3, so build a value from the
// number, not from the digit.
#define VEXA_MAP_NAME_LIST(X) X(Map1) X(Map2) X(Map3) X(Map4)

// SceneMgr opens its two screens on CanvasMainHome, 0, and CanvasGameplay, 2; an entry put between
// them would move the second to 3.
#define VEXA_CANVAS_TYPE_LIST(X) \
    X(CanvasMainHome) X(CanvasPopupHome) X(CanvasGameplay) X(CanvasPopupGameplay) X(CanvasPopupGeneral)

// Explosion names recur in PrefabName but the numbers do not match: FireworkExplosion is 1 here
// and 36 there, so a sound and its effect must each be chosen by name.
#define VEXA_SOUND_ID_LIST(X) \
    X(BombExplosion) X(FireworkExplosion) X(GrenadeExplosion) X(LandmineExplosion) X(TimeBombExplosion) \
    X(TomahawkExplosion) X(SteelHit) X(WallBreak) X(WoodBreak) X(WallHit) X(BulletNavalExplosion) X(LaserShot)

// PrefsMgr takes these values in IsShowTutType and ShowTutDone, so tutorials are asked for and
// marked one entry at a time.
#define VEXA_TUTORIAL_TYPE_LIST(X) \
    X(DropItem) X(HoldAndUseMiniBar) X(ShowMenuAction) X(HumanHoldWeapon) X(MultilSelect) X(HumanAutoAttack) \
    X(UseConnectTool) X(ResizeObject) X(UsePower) X(ActiveSyringe) X(WearClothes) X(UseYonduArrow)

#define VEXA_SPRITE_NAME_LIST(X) X(DefIconItemMobStore)

#define VEXA_WHEATHER_TYPE_LIST(X) X(None) X(Rain) X(Snow)

// Default is 0, so a zeroed value gives the default background; the last number is 8, for City.
#define VEXA_BACKGROUND_TYPE_LIST(X) \
    X(Default) X(Autumn) X(Christmas) X(Halloween) X(Brick) X(Space) X(Noen) X(WildWest) X(City)

#define VEXA_CATEGORY_ACTION_LIST(X) X(None) X(Tool) X(Anim)

// Two modes and no None: a zeroed value is already a real mode, Sprunki.
#define VEXA_MODE_BEAT_LIST(X) X(Sprunki) X(HorrorSprunki)

// A new action placed before Freeze would take number 3, and a saved group that meant Freeze would
// then open with the new action; at the end it takes 17 and disturbs nothing.
#define VEXA_ACTION_OBJECT_TYPE_LIST(X) \
    X(Active) X(AutoAttack) X(AutoAim) X(Freeze) X(ChangeGravity) X(Record) X(CameraFollow) X(Resize) \
    X(Clean) X(SetTeam) X(Flip) X(Walk) X(Sit) X(Crawl) X(CleanAnim) X(QuickHoldWeapon) X(Controll)

// None stands last as 3, not 0, so a missing team must be set explicitly; a zeroed value means
// Red.
#define VEXA_TEAM_LIVING_TYPE_LIST(X) X(Red) X(Green) X(Yellow) X(None)

// Here None is 0, unlike in TeamLivingType, so a zeroed value is no material.
#define VEXA_MATERIAL_TYPE_LIST(X) X(None) X(Meat) X(Plastic) X(Wood) X(Metal) X(Concrete) X(Fabric) X(Snow)

// Each entry is a real source and Trigger is 0, so a zeroed value cannot be told from damage by
// Trigger.
#define VEXA_SOURCE_TAKE_DAMAGE_LIST(X) X(Trigger) X(Bullet) X(Explosion)

#define VEXA_HAND_POINTER_DOWN_RESULT_LIST(X) X(None) X(Object) X(ItemUI) X(Move) X(MultilSelect)

// Limbs carry no side: both arms are Arm, 4, so a search by BodyType alone cannot tell them apart.
#define VEXA_BODY_TYPE_LIST(X) \
    X(Head) X(UpperBody) X(MiddleBody) X(LowerBody) X(Arm) X(Hand) X(UpperLeg) X(LowerLeg) X(Foot)

// SavedColliders::Add switches on these; a fourth shape needs a case there too, or its records
// give null.
#define VEXA_COLLIDER_TYPE_LIST(X) X(Box) X(Circle) X(Capsule)

#define VEXA_CURRENCY_TYPE_LIST(X) X(Coin) X(Gem)

// RateGame is 1 here and 9 in PrefKeyDeclare; the two types are unrelated and must not be cast
// into each other.
#define VEXA_CAUSE_LEAVE_GAME_LIST(X) X(None) X(RateGame) X(ShowAds)

// Stored values are found by key text, so a new key here leaves settings already on a device as
// they are.
#define VEXA_PREF_KEY_DECLARE_LIST(X) \
    X(FirstPlay) X(SessionPlay) X(IOSConfig) X(AndroidConfig) X(DailyReward) X(CountDayClaimDailyReward) \
    X(FreeGoldWathReward) X(ShowTut) X(ShowTutPart) X(RateGame) X(TotalTimePlay) X(TotalShowRate) \
    X(NewItem) X(PlayerID) X(PlayerName) X(HasLogin) X(RefreshToken) X(AccessToken) X(Email) \
    X(MaxWatchAdsFreeCoin) X(DailyRefresh) X(CoinTemp)
// clang-format on

/// The placeable items and characters (200 values).
VEXA_DEFINE_ENUM(ObjectID, VEXA_OBJECT_ID_LIST)
/// The item categories, one menu tab each.
VEXA_DEFINE_ENUM(CategoryItemType, VEXA_CATEGORY_ITEM_TYPE_LIST)
/// The templates that are not items.
VEXA_DEFINE_ENUM(PrefabName, VEXA_PREFAB_NAME_LIST)
VEXA_DEFINE_ENUM(MapName, VEXA_MAP_NAME_LIST)
/// Screens and popups opened by name.
VEXA_DEFINE_ENUM(UIName, VEXA_UI_NAME_LIST)
VEXA_DEFINE_ENUM(CanvasType, VEXA_CANVAS_TYPE_LIST)
VEXA_DEFINE_ENUM(TutorialType, VEXA_TUTORIAL_TYPE_LIST)
VEXA_DEFINE_ENUM(WheatherType, VEXA_WHEATHER_TYPE_LIST)
VEXA_DEFINE_ENUM(BackgroundType, VEXA_BACKGROUND_TYPE_LIST)
/// The group an action button belongs to.
VEXA_DEFINE_ENUM(CategoryAction, VEXA_CATEGORY_ACTION_LIST)
VEXA_DEFINE_ENUM(ModeBeat, VEXA_MODE_BEAT_LIST)
/// Verbs and states of the action menus; saved groups store these numbers.
VEXA_DEFINE_ENUM(ActionObjectType, VEXA_ACTION_OBJECT_TYPE_LIST)
VEXA_DEFINE_ENUM(TeamLivingType, VEXA_TEAM_LIVING_TYPE_LIST)
VEXA_DEFINE_ENUM(MaterialType, VEXA_MATERIAL_TYPE_LIST)
VEXA_DEFINE_ENUM(SourceTakeDamage, VEXA_SOURCE_TAKE_DAMAGE_LIST)
VEXA_DEFINE_ENUM(HandPointerDownResult, VEXA_HAND_POINTER_DOWN_RESULT_LIST)
/// One rigid part of a ragdoll; with a front flag it names one part of a character.
VEXA_DEFINE_ENUM(BodyType, VEXA_BODY_TYPE_LIST)
/// Collider kinds of user-made items.
VEXA_DEFINE_ENUM(ColliderType, VEXA_COLLIDER_TYPE_LIST)
VEXA_DEFINE_ENUM(CurrencyType, VEXA_CURRENCY_TYPE_LIST)
/// Why the app last left the foreground.
VEXA_DEFINE_ENUM(CauseLeaveGame, VEXA_CAUSE_LEAVE_GAME_LIST)
/// The stored-setting keys (their numbers never reach storage, only the key texts).
VEXA_DEFINE_ENUM(PrefKeyDeclare, VEXA_PREF_KEY_DECLARE_LIST)

namespace VexaFramework {
/// The sounds played by id.
VEXA_DEFINE_ENUM(SoundID, VEXA_SOUND_ID_LIST)
/// Cached sprites by name.
VEXA_DEFINE_ENUM(SpriteName, VEXA_SPRITE_NAME_LIST)
}  // namespace VexaFramework
