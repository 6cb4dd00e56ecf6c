# make run  - install what is missing, build the program alone, start it
# make test - install what is missing, build everything, run every test
# The steps and the package list live in ampwright.sh, which works where make is missing.
BUILD ?= build
JOBS ?= $(shell nproc)
export BUILD JOBS

.PHONY: all deps configure build run test clean

all: build

# The script runs as it would from a shell: the build's own make, told by this one's settings
# that it runs inside another make, would name every folder it enters and leaves.
deps configure build run test:
	@env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL sh ./ampwright.sh $@

clean:
	rm -rf -- "$(BUILD)"
