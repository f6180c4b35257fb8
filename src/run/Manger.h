#pragma once
// The run manager of one run, on the object "Manger" of the run scene (the
// tutorial scene carries one too). When the scene loads it reads the stored
// state, creates the chosen character and the display; while the run goes it
// lays the tower field, scores the links, keeps the books of the three
// current challenges, pays their coins and raises the level; it answers the
// pause button and the back key. Every run, retry and continue is a reload
// of the scene; whatever must outlive it goes through the record store.
//
// The fields are public and in this order on purpose: the scene sets most
// of them, other parts of the game (the character, the towers, the
// backgrounds, the end of the run) read and set the shared ones.
//
// Sources: Manger.cpp (set-up, display, pause), TowerField.cpp (the field),
// Scoring.cpp (points, coins, level-up) and challenges/ChallengeBook.cpp
// (challenge progress, completion and the challenge rows).

#include <array>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace sky {

class AdsManger;
class Animator;
class Button;
class DailyChalenge;
class GameObject;
class Services;
class Text;
class TowerScript;
class UiImage;

class Manger : public Component {
 public:
  bool GmaeEnd = false;                     // the run has ended
  int Coins = 0;                            // shown in the display
  int Gems = 0;
  int Score = 0;                            // points of this run
  int PowerScore = 0;                       // one plus the towers passed by the last link
  std::vector<TemplateRef> Tower;           // four tower shapes, then two small buildings
  std::vector<float> TowerSize;             // widths of the four tower shapes
  Text* BestScoreText = nullptr;
  Text* ScoreText = nullptr;
  GameObject* PausePanel = nullptr;
  GameObject* EndPanel = nullptr;
  GameObject* RankChalenge = nullptr;       // rank and challenge panel (pause, end of run)
  GameObject* ChalengPanel = nullptr;       // the challenge list inside it
  Text* BounsesTxt = nullptr;               // the bonus pop-up ("+4")
  Animator* BounseAnim = nullptr;           // found on BounsesTxt's object
  Text* EndScore = nullptr;
  Text* EndBest = nullptr;
  GameObject* ContPanel = nullptr;          // the continue offer
  GameObject* WatchButton = nullptr;
  GameObject* RatePanel = nullptr;
  GameObject* HighScore = nullptr;          // new-best badge
  int BestScore = 0;
  int TotalScore = 0;                       // stored total read at set-up
  std::vector<TemplateRef> AllCharacters;   // one template per character index
  GameObject* Player = nullptr;             // this run's character
  bool SmallBuilding = false;               // the next placement lays a small-building pair
  bool OnIOS = false;
  int TryNum = 0;
  int CityChanger = 1;                      // the run's city theme, 1 to 3
  sky::DailyChalenge* DailyChalenge = nullptr;
  std::vector<Button*> ChalengRewarded{3, nullptr};  // skip-by-video button of each row
  std::vector<Text*> ChalengName{3, nullptr};        // name of each row
  std::vector<UiImage*> ChalengValue{3, nullptr};    // progress bar of each row
  std::array<bool, 9> ChalengDone{};                 // done flags of challenges 1 to 9
  std::vector<GameObject*> Done{3, nullptr};         // done mark of each row
  int Step = 0;                             // difficulty step of the field
  std::array<bool, 3> ChalengeComplited{};  // the row's reward is paid at this level
  Animator* CompliteChalengeAnimator = nullptr;
  Animator* RankAnimator = nullptr;
  Text* CoinsTxt = nullptr;
  Text* GemsTxt = nullptr;
  bool Tranning = false;                    // tutorial mode
  sky::AdsManger* AdsManger = nullptr;
  GameObject* HighScoreTXT = nullptr;
  GameObject* ScoreTXT = nullptr;
  FontRef ArFont;                           // for Arabic challenge names
  Services* ShareSheet = nullptr;
  std::string message;                      // last share text

  // --- set-up, display, pause (Manger.cpp) ---
  // Set-up: the stored state, the character, the challenge flags. Runs when
  // the manager is created, before any component of the scene starts.
  void OnCreate() override;
  // Opening: sound, normal speed, the timers, the display, the first step.
  void OnSceneStart() override;
  // The back key.
  void OnFrame() override;
  void UpdateUi();
  void Pause();
  void RankCloser();

  // --- the field (TowerField.cpp) ---
  // Lays the tower after a tower whose right edge is at PosX, at height PosY.
  void NewTower(float PosX, float PosY);
  void Setps();
  void SmallReading();

  // --- scoring (Scoring.cpp) ---
  void AddScore(float X);
  void AddCoin();
  void GetCoins();
  void LevelUp();
  // The reward of one completed challenge at a level.
  static int CoinReward(int level);

  // --- challenges (challenges/ChallengeBook.cpp) ---
  void CheckDailyChalenge(int ChalengNum, int Prog);
  bool ChalengDoned(int ChalengNum) const;
  void PassTheChalenge(int Num);
  void CheckLevelUp();
  void ChalengeComplitedUi();

  // --- end of the run (RunEnd.cpp) ---
  static constexpr float kOfferTimeScale = 0.33f;
  static constexpr float kOfferLength = 1.815f;  // game seconds: 5.5 real seconds at the offer's speed
  static constexpr int kVideoContinues = 2;      // "Contined" up to this offers the video
  static constexpr int kRunsBetweenAds = 3;      // ended runs without an interstitial before one
  static constexpr int kRetriesInARow = 5;
  static constexpr int kRatingScore = 2600;      // points of ended runs before the rating request

  // Opens the continue offer after a death: a third of the speed, the
  // panel, the video when one is loaded, the end of the run in 1.815 s.
  void DoContinue();
  // Ends the run (once per scene): the end panel, the best score stored and
  // reported, an interstitial every fourth ended run.
  void EndGame();
  // Continues by a rewarded video (when one is loaded) or by one gem.
  void VideoAd();
  void BayGem();
  // Carries the score, the city theme and the step into a reloaded scene.
  void Continue();
  // Starts again, or first asks for a rating once the ended runs since the
  // last request add up to more than 2600 points.
  void Retry();
  void ShowAds();
  void RateTheGame();
  void NotRate();
  // Shares a screenshot with the best score.
  void Share();
  // The share message for a best score, in English or Arabic.
  static std::string ShareText(int bestScore, bool arabic);
  // Adds this scene's own points (not those carried in) to the stored
  // "TotalScore"; only the first call of a scene counts.
  void AddRunToTotalScore();

  // The score this scene started with (carried in by a continue).
  int carriedScore() const { return carriedScore_; }
  // Whether this scene raised the level already.
  bool levelledUp() const { return levelledUp_; }
  // The current challenge group, 0 without a catalogue.
  int Group() const;

 private:
  void ReadRewardMarks();
  void CreateCharacter();
  void ChallengeSetUp();
  void RefreshRows();
  void PayCompletedRows();
  bool VideoCached() const;
  bool InterstitialCached() const;
  // The facade found at set-up, or the live one; null when there is none.
  sky::AdsManger* Ads() const;
  void RetryOrRate(bool mayAskForRating);
  void SetSkipButtons();
  // Lays one small building and one new tower at the gap's end; the
  // tower's left edge stays between the two limits.
  void LaySmallPair(float x, float y, float leftMin, float leftMax);
  TowerScript* ShelvedTower(int num);

  int carriedScore_ = 0;
  bool levelledUp_ = false;
  bool totalAdded_ = false;
  std::vector<GameObject*> towers_;  // scratch for the walks over "Tower", reused
};

}  // namespace sky
