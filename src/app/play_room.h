// The match screen, play_room: the match's state, its presentation, the
// score overlay, the dimming overlay, the screen's fitting and its advert
// banner, and the frame's steps in their fixed order.
#pragma once

#include "computer/thinking.h"
#include "core/context.h"
#include "engine/screen.h"
#include "match/command.h"
#include "match/history.h"
#include "match/play_system.h"
#include "match_screen/auto_sow.h"
#include "match_screen/banners.h"
#include "match_screen/board_view.h"
#include "match_screen/first_fade.h"
#include "match_screen/hand_game.h"
#include "match_screen/hurry.h"
#include "match_screen/pause_panels.h"
#include "match_screen/saved_match.h"
#include "match_screen/score_system.h"
#include "match_screen/turn_reason.h"
#include "match_screen/tutorial.h"
#include "shell/ads_system.h"
#include "shell/display_system.h"

namespace dakon {

class PlayRoom : public Screen {
 public:
  PlayRoom(Context context, const ImageCatalogue& images);
  ~PlayRoom() override;

  void update() override;
  void draw(DrawList& out) const override;
  void visit(FieldGroups& groups) override;

  // A command for the match's coming frame, taken beside what its taps ask
  // (dakon-sim's bots play through these, as a keyboard would).
  void give(const Command& command) { given_.add(command); }
  // A match the game was closed in goes on from `state`, held by the pause panel.
  void resume(const MatchState& state);
  // Takes back as the pause panel's button does (the player's last own
  // turn against the computer, the last turn between two players); false
  // when there is nothing to take back now.
  bool take_back();
  bool can_take_back() const { return history_.can_take_back(play_); }
  // How many turns have been taken back in this match.
  long taken_back() const { return taken_back_; }

  // The commands the last frame's steps were given.
  const Commands& commands() const { return commands_; }

  PlaySystem& play() { return play_; }
  const PlaySystem& play() const { return play_; }
  FirstFade& first_fade() { return first_fade_; }
  BoardView& board_view() { return board_; }
  PausePanels& pause() { return pause_; }
  const PausePanels& pause() const { return pause_; }
  HandGame& hand_game() { return hand_; }
  const Guide& guide() const { return guide_; }
  const Hurry& hurry() const { return hurry_; }
  Banners& banners() { return banners_; }
  const DisplaySystem& display() const { return display_; }
  computer::Thinking& thinking() { return thinking_; }

 private:
  // The display has changed shape: everything placed against the view is
  // placed again for the new fit, and the match goes on as it was.
  void refit();
  // What the match is asked on this frame.
  Commands frame_commands();

  Context ctx_;
  DisplaySystem display_;  // fitted first: everything else is placed against its view
  AdsSystem ads_;
  PlaySystem play_;
  BoardView board_;
  ScoreSystem score_;
  FirstFade first_fade_;
  HandGame hand_;
  Banners banners_;
  PausePanels pause_;
  MatchKeeper keeper_;
  TurnReason reason_;
  Guide guide_;
  Element* but_speed_ = nullptr;
  Commands given_, commands_;
  computer::Thinking thinking_;  // expert's search ahead of its choices
  match::History history_;
  Hurry hurry_;
  AutoSow auto_sow_;
  long taken_back_ = 0;
};

}  // namespace dakon
