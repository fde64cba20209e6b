/*
 * Runs the main menu: opening it lifts any audio pause and restores normal time, and each button
 * handler plays the click before it loads a scene, opens a link or asks for a rating.
 */
#include "flow/MainMenuUI.h"

#include "ads/AdsManager.h"
#include "flow/LevelSelection.h"
#include "flow/Preferences.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/links/ExternalLink.h"

namespace ws {

void MainMenuUI::OnStart() {
    srcBtnClick = &node().AddComponent<SoundSource>();
    services().SetAudioPaused(false);
    world().time().timeScale = 1;
    if (UiText* t = txtTotalStars.get())
        t->SetText(LevelSelection::TotalText(Preferences::Instance(world()).TotalStars(levelCount), levelCount));
}

void MainMenuUI::OnGui() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowSplashAd();
}

void MainMenuUI::PlaySound() {
    // Uses the source that OnStart adds, so no button may be handled before then.
    srcBtnClick->clip = BtnClickClip;
    srcBtnClick->Play();
}

void MainMenuUI::btn_Play() {
    PlaySound();
    world().RequestSceneLoad("LevelSelection");
}

void MainMenuUI::btn_Privacy() {
    PlaySound();
    AdsManager* ads = AdsManager::Instance();
    // The policy link works without an ads manager or network, from the world's own configuration.
    const AdsConfig& c = ads && ads->network() ? ads->network()->config() : AdsConfig::Of(world());
    ExternalLink::Open(c.privacyPolicy, log());
}

void MainMenuUI::btn_More_Fun() {
    PlaySound();
    if (AdsManager* ads = AdsManager::Instance()) ExternalLink::Open(ads->moreFun, log());
}

void MainMenuUI::btn_rate_Now() {
    PlaySound();
    if (AdsManager* ads = AdsManager::Instance()) ads->RateUs();
}

}  // namespace ws
