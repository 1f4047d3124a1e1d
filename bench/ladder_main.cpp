// dakon-ladder: the computer's strength from balanced positions.
//
//   dakon-ladder positions --holes 7 --count 30 --seed 7 > bench/balanced_7.txt
//   dakon-ladder play --holes 7 --positions bench/balanced_7.txt --a expert --b hard
//
// `positions` prints boards some random moves into a round that a deep
// search of the reference player scores within 3 seeds of even for the
// side to move. `play` plays each of them twice, a in each seat, with the
// rules engine, every move checked against the reference's own rules, and
// prints one JSON line: a's wins, draws and losses, its mean lead in seeds,
// and both players' decision times.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "ladder.h"
#include "platform/headless/json.h"

namespace {

dakon::Json times(std::vector<double> ms) {
  dakon::Json out = dakon::Json::object();
  if (ms.empty()) return out;
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double share) {
    return ms[std::min(ms.size() - 1,
                       static_cast<std::size_t>(share * static_cast<double>(ms.size() - 1) + 0.5))];
  };
  out["decisions"] = ms.size();
  out["p50_ms"] = at(0.5);
  out["p99_ms"] = at(0.99);
  out["max_ms"] = ms.back();
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"dakon-ladder: the computer's strength from balanced positions"};
  cli.require_subcommand(1);
  int holes = 7;
  auto* make = cli.add_subcommand("positions", "print balanced positions");
  int count = 30, spread = 3;
  unsigned seed = 1;
  long boards = 2'000'000;
  make->add_option("--holes", holes)->check(CLI::IsMember({5, 6, 7, 9}));
  make->add_option("--count", count)->check(CLI::PositiveNumber);
  make->add_option("--seed", seed);
  make->add_option("--boards", boards, "the reference's boards to score a position");
  make->add_option("--spread", spread, "the largest score kept, in seeds either way");
  ladder::Draw draw;
  make->add_option("--fewest", draw.fewest, "the fewest random moves from the opening (default N)");
  make->add_option("--most", draw.most, "the most random moves from the opening (default 3N-1)");
  make->add_option("--on-rows", draw.on_rows, "the least share of the seeds still on the rows, in percent")
      ->check(CLI::Range(0, 100));

  auto* play = cli.add_subcommand("play", "play a against b from every position, from both seats");
  std::string file, a, b;
  int threads = 4, limit = 0;
  play->add_option("--holes", holes)->check(CLI::IsMember({5, 6, 7, 9}));
  play->add_option("--positions", file)->required();
  play->add_option("--a", a)->required();
  play->add_option("--b", b)->required();
  play->add_option("--threads", threads)->check(CLI::PositiveNumber);
  play->add_option("--limit", limit, "only the first positions of the file");
  CLI11_PARSE(cli, argc, argv);

  if (make->parsed()) {
    const int fewest = draw.fewest > 0 ? draw.fewest : holes;
    const int most = std::max(fewest, draw.most > 0 ? draw.most : 3 * holes - 1);
    std::cout
        << "# " << count << " positions of " << holes << " holes, mikul on: " << fewest << " to " << most
        << " random moves from the opening (seed " << seed << "), at least " << draw.on_rows
        << "% of the seeds still on the rows, kept where the reference's search of " << boards
        << " boards scores the side to move within " << spread << " seeds.\n"
        << "# mover, side 1's holes and store, side 2's holes and store, the score in hundredths of a seed\n";
    for (const auto& p : ladder::balanced_positions(holes, count, seed, boards, spread, draw))
      ladder::write_position(std::cout, p, holes);
    return 0;
  }
  for (const std::string* spec : {&a, &b}) {
    std::string why;
    if (!ladder::valid_spec(*spec, why)) {
      std::cerr << why << '\n';
      return 2;
    }
  }
  std::ifstream in(file);
  if (!in) {
    std::cerr << "cannot read " << file << '\n';
    return 2;
  }
  auto positions = ladder::read_positions(in, holes);
  if (limit > 0 && limit < static_cast<int>(positions.size()))
    positions.resize(static_cast<std::size_t>(limit));
  const ladder::Tally t = ladder::play(positions, holes, a, b, threads);
  dakon::Json out = dakon::Json::object();
  out["holes"] = holes;
  out["a"] = a;
  out["b"] = b;
  out["matches"] = t.wins + t.draws + t.losses;
  out["wins"] = t.wins;
  out["draws"] = t.draws;
  out["losses"] = t.losses;
  out["wins_moving_first"] = t.wins_first;
  out["lead"] = static_cast<double>(t.lead) / std::max(1, t.wins + t.draws + t.losses);
  out["a_time"] = times(t.a_ms);
  out["b_time"] = times(t.b_ms);
  out["rule_mismatches"] = t.mismatches;
  out["leads"] = t.leads;
  std::cout << out.dump() << '\n';
  return t.mismatches == 0 ? 0 : 1;
}
