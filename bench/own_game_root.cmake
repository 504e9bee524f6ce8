# The game root of a program is the folder above its own, where the network library appends its
# start and end lines to log/ when it loads. Fails when the benchmark BENCH shares that root with
# the game program PROGRAM, whose root scripts/run.sh plays in.
get_filename_component(bench_dir "${BENCH}" DIRECTORY)
get_filename_component(program_dir "${PROGRAM}" DIRECTORY)
get_filename_component(bench_root "${bench_dir}/.." ABSOLUTE)
get_filename_component(program_root "${program_dir}/.." ABSOLUTE)
if(bench_root STREQUAL program_root)
  message(FATAL_ERROR "${BENCH} runs in the game root ${program_root} of ${PROGRAM}: its log lines land there")
endif()
