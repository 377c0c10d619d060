/*
 * Routes game events, button presses, panel openings and an ad's countdown through Play, which
 * rate-limits each cue before handing its clip to the mixer. Awake fetches the mixer, applies the
 * stored settings and builds the bank, and the later callbacks rely on that. OnEnable and
 * OnDisable add and remove the same set of listeners, while Update polls what has no event here:
 * the ad, the muffling and the machines' hums.
 */
#include "game/services/SoundCues.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/core/EventBus.h"
#include "game/player/Player.h"
#include "game/production/SewingMachine.h"
#include "game/production/SewingMachineManager.h"
#include "game/services/SoundSettings.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// The shortest real-time gap between two sounds of one cue.
constexpr double kRepeatGap = 0.045;
constexpr float kMusicGain = 0.7f;

template <auto Method, typename Event>
void Wire(bool on, SoundCues* self) {
  // The delegate is rebuilt from the same method and object for adding and removing, so no handle
  // has to be kept.
  auto& event = EventManager::Get<Event>();
  const auto handler = engine::Delegate<>::Bind<Method>(self);
  if (on)
    event.AddListener(handler, &self->gameObject());
  else
    event.RemoveListener(handler, &self->gameObject());
}

template <auto Method, typename Event, typename Arg>
void Wire1(bool on, SoundCues* self) {
  auto& event = EventManager::Get<Event>();
  const auto handler = engine::Delegate<Arg>::template Bind<Method>(self);
  if (on)
    event.AddListener(handler);
  else
    event.RemoveListener(handler);
}

}  // namespace

void SoundCues::Awake() {
  engine::DontDestroyOnLoad(&gameObject());
  _mixer = engine::AudioSystem::Current().Mixer();
  // Start and Update use _mixer without a check, so they depend on the component being switched
  // off here.
  if (!_mixer) {
    SetEnabled(false);
    return;
  }
  SoundSettings::Load(*engine::Services::Current().Store()).ApplyTo(*_mixer);
  _bank = SoundBank::Build(*_mixer);
  // A negative time means "not played yet", so Play lets a cue's first sound through even when the
  // clock is near zero.
  _lastPlayed.fill(-1.0);
  // As a child of this object, which survives scene loads, the ear survives them too.
  engine::GameObject* ear = engine::GameObject::Create("Ear", &transform());
  ear->AddComponent<engine::AudioListener>();
  _ear = ear;
}

void SoundCues::Subscribe(bool on) {
  Wire<&SoundCues::OnRopeTaken, RopeTaken>(on, this);
  Wire<&SoundCues::OnRopePlugged, RopePlugged>(on, this);
  Wire<&SoundCues::OnClothSewn, ClothSewn>(on, this);
  Wire<&SoundCues::OnClothStacked, ClothStacked>(on, this);
  Wire<&SoundCues::OnClothDropped, ClothDropped>(on, this);
  Wire<&SoundCues::OnPadOpened, PadOpened>(on, this);
  Wire<&SoundCues::OnStageOpened, StageOpened>(on, this);
  Wire<&SoundCues::OnLevelCompleted, LevelCompleted>(on, this);
  Wire1<&SoundCues::OnClothSold, ClothSold, int>(on, this);
  Wire1<&SoundCues::OnMoneyCollected, MoneyCollected, int>(on, this);
  Wire1<&SoundCues::OnPadPaying, PadPaying, float>(on, this);
  Wire1<&SoundCues::OnUpgradeApplied, UpgradeApplied, Upgrade*>(on, this);
  // A lambda can't be rebuilt for removal as the bound methods are, so its handle is stored.
  auto& buttons = engine::EventSystem::Current().anyButtonPressed;
  if (on) {
    _buttonHandle = buttons.AddListener([this] { Play(SoundCue::Button); });
  } else {
    buttons.RemoveListener(_buttonHandle);
    _buttonHandle = 0;
  }
}

void SoundCues::OnEnable() {
  if (_mixer) Subscribe(true);
}

void SoundCues::OnDisable() {
  if (_mixer) Subscribe(false);
}

void SoundCues::Start() {
  // The loop has no end of its own; the voice id is kept so that OnDestroy can stop it.
  _music =
      _mixer->Play(_bank.music, {.gain = kMusicGain, .loop = true, .bus = engine::AudioBus::Music});
}

void SoundCues::OnDestroy() {
  if (!_mixer) return;
  _mixer->Stop(_music);
  _mixer->SetMusicMuffled(false);
}

void SoundCues::Play(SoundCue cue, float pitch) {
  if (!_mixer) return;
  const auto i = static_cast<std::size_t>(cue);
  const double now = engine::Time::UnscaledTimeAsDouble();
  // After a sound at 10.000 s, one at 10.030 is dropped and one at 10.050 is heard. Dropped
  // requests leave the stored time alone; otherwise a steady fast stream would silence itself.
  if (_lastPlayed[i] >= 0.0 && now - _lastPlayed[i] < kRepeatGap) return;
  _lastPlayed[i] = now;
  _mixer->Play(_bank.Clip(cue), {.pitch = pitch});
}

void SoundCues::Update() {
  // The panel manager lives beside this one for the whole run; its list takes plain
  // functions, so the one added here checks that this component is still there.
  UIManager* ui = UIManager::Instance();
  // Tried every frame until the panel manager exists, then done once; without the flag each frame
  // would add another listener.
  if (ui && !_panelListenerAdded) {
    _panelListenerAdded = true;
    ui->OpenedPanel.push_back([self = engine::ObjectRef<SoundCues>(this)](Panel::Type type) {
      if (SoundCues* cues = self.Get(); cues && type != Panel::Type::Game)
        cues->Play(SoundCue::Popup);
    });
  }

  // An ad's countdown ticks once a second.
  const engine::AdPresentation ad = engine::Services::Current().AdNetwork().Presentation();
  const bool adOn = ad.kind != engine::AdPresentation::Kind::None;
  // Rounded up: 2.3 s left gives 3, and exactly 2.0 gives 2. No ad, or no time left, gives -1.
  const int second =
      adOn && ad.secondsLeft > 0.0f ? static_cast<int>(std::ceil(ad.secondsLeft)) : -1;
  // Ticks only when the number changes, with the last second pitched up by half.
  if (second >= 0 && second != _adSecondShown) Play(SoundCue::AdTick, second <= 1 ? 1.5f : 1.0f);
  // Stored even when -1, so a following ad that starts on the same number still ticks.
  _adSecondShown = second;

  // Worked out afresh each frame, so the muffling ends once neither an ad nor a closable panel
  // remains.
  _mixer->SetMusicMuffled(adOn || (ui && ui->HasPanelToClose()));
  UpdateHums();
}

void SoundCues::UpdateHums() {
  const SewingMachineManager* machines = SewingMachineManager::Instance();
  if (!machines) return;
  for (const auto& ref : machines->activeSewingMachineList) {
    const SewingMachine* machine = ref.Get();
    if (!machine) continue;
    // The source lives on the machine itself, so finding one means its hum is already set up.
    auto* hum = machine->gameObject().GetComponent<engine::AudioSource>();
    if (!hum) {
      hum = machine->gameObject().AddComponent<engine::AudioSource>();
      hum->clip = _bank.hum;
      hum->loop = true;
      hum->spatial = true;
      hum->volume = 0.5f;
      hum->minDistance = 3.0f;
      hum->maxDistance = 16.0f;
    }
    const bool working = machine->IsWorking() && machine->IsActiveAndEnabled();
    // Comparing with HasVoice calls Play or Stop only on a mismatch, not every frame, and starts
    // the hum again if its voice was lost.
    if (working && !hum->HasVoice())
      hum->Play();
    else if (!working && hum->HasVoice())
      hum->Stop();
  }
}

void SoundCues::LateUpdate() {
  // The ear goes with the avatar, facing the way the camera looks (+z), so left and right
  // on the screen are left and right in the ears.
  engine::GameObject* ear = _ear.Get();
  // The identity rotation is written each frame, so the avatar's turning doesn't swing the sound
  // around.
  const Player* avatar = Player::Instance();
  if (ear && avatar)
    ear->transform().SetPositionAndRotation(avatar->transform().Position(),
                                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
