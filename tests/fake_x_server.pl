#!/usr/bin/perl
# A stand-in X server for the set-up script's tests, which answers X's connection set-up as it
# is told and notes what each client sent:
#   perl fake_x_server.pl PIDFILE LOG WHERE ANSWER [ARGUMENT]
# WHERE is a socket's path, @PATH for one in the abstract namespace, or tcp:PORTFILE for a port
# on 127.0.0.1 that it picks and writes into PORTFILE. ANSWER is one of
#   accept                  lets every client in
#   refuse REASON           refuses every client with REASON
#   authenticate REASON     asks every client for more authentication
#   cookie HEX              lets in a client that sends the MIT-MAGIC-COOKIE-1 cookie HEX and
#                           refuses the others as X servers do
#   hangup                  closes each connection without a word
# It listens before it returns, then serves in the background (its process id in PIDFILE), so
# that a client started next finds it without waiting. Each connection adds a line to LOG:
# "NAME HEX" for the authorisation sent, "none" for none, or "malformed" for a set-up no
# server would read.
use strict;
use warnings;
use Socket qw(AF_INET AF_UNIX INADDR_LOOPBACK SOCK_STREAM SOMAXCONN SOL_SOCKET SO_REUSEADDR
    pack_sockaddr_in pack_sockaddr_un unpack_sockaddr_in);

my ($pidfile, $log, $where, $answer, $argument) = @ARGV;
die "usage: $0 PIDFILE LOG WHERE ANSWER [ARGUMENT]\n" unless defined $answer;

my $listener;
if ($where =~ /^tcp:(.*)/) {
    my $portfile = $1;
    socket($listener, AF_INET, SOCK_STREAM, 0) or die "socket: $!\n";
    setsockopt($listener, SOL_SOCKET, SO_REUSEADDR, 1);
    bind($listener, pack_sockaddr_in(0, INADDR_LOOPBACK)) or die "bind: $!\n";
    my ($port) = unpack_sockaddr_in(getsockname($listener));
    write_file($portfile, "$port\n");
} else {
    (my $name = $where) =~ s/^@/\0/;
    socket($listener, AF_UNIX, SOCK_STREAM, 0) or die "socket: $!\n";
    bind($listener, pack_sockaddr_un($name)) or die "bind $where: $!\n";
}
listen($listener, SOMAXCONN) or die "listen: $!\n";

my $pid = fork() // die "fork: $!\n";
if ($pid) {
    write_file($pidfile, "$pid\n");
    exit 0;
}
# Nothing of the test's output stays open here; and a test that died without ending this
# server leaves it for a few minutes at most.
open(STDIN, '<', '/dev/null');
open(STDOUT, '>', '/dev/null');
open(STDERR, '>', '/dev/null');
alarm 600;
$SIG{PIPE} = 'IGNORE';

while (accept(my $client, $listener)) {
    serve($client);
    close $client;
}

sub serve {
    my ($client) = @_;
    return if $answer eq 'hangup';
    my ($name, $data) = read_setup($client);
    if (!defined $name) {
        note('malformed');
        refuse($client, 0, 'malformed set-up');
        return;
    }
    note($name eq '' ? 'none' : $name . ' ' . unpack('H*', $data));
    if ($answer eq 'accept'
        || ($answer eq 'cookie' && $name eq 'MIT-MAGIC-COOKIE-1' && $data eq pack('H*', $argument)))
    {
        syswrite($client, pack('C x v v v', 1, 11, 0, 0));
    } elsif ($answer eq 'cookie') {
        refuse($client, 0,
            $name eq '' ? 'Authorization required, but no authorization protocol specified'
            : 'Invalid MIT-MAGIC-COOKIE-1 key');
    } else {
        refuse($client, $answer eq 'authenticate' ? 2 : 0, $argument // '');
    }
}

# The authorisation's name and data of a set-up in byte order 'l', protocol 11.0; none where
# the set-up is not that.
sub read_setup {
    my ($client) = @_;
    my $head = read_bytes($client, 12);
    return unless length $head == 12;
    my ($order, $major, $minor, $name_length, $data_length) = unpack('a1 x v v v v x2', $head);
    return unless $order eq 'l' && $major == 11 && $minor == 0;
    my $name = read_bytes($client, padded($name_length));
    my $data = read_bytes($client, padded($data_length));
    return unless length $name == padded($name_length) && length $data == padded($data_length);
    # The padding is zeros.
    return if substr($name, $name_length) =~ /[^\0]/ || substr($data, $data_length) =~ /[^\0]/;
    return (substr($name, 0, $name_length), substr($data, 0, $data_length));
}

# A refusal (status 0, its reason's length in the second byte) or a request for more
# authentication (status 2), the reason padded to 4-byte units.
sub refuse {
    my ($client, $status, $reason) = @_;
    my $units = padded(length $reason) / 4;
    my $second = $status == 0 ? length $reason : 0;
    syswrite($client,
        pack('C C v v v', $status, $second, 11, 0, $units)
            . $reason . ("\0" x (padded(length $reason) - length $reason)));
}

sub padded {
    my ($length) = @_;
    return ($length + 3) & ~3;
}

sub read_bytes {
    my ($client, $count) = @_;
    my $got = '';
    while (length $got < $count) {
        my $n = sysread($client, $got, $count - length $got, length $got);
        last unless $n;
    }
    return $got;
}

sub note {
    open(my $out, '>>', $log) or return;
    print $out "$_[0]\n";
    close $out;
}

sub write_file {
    my ($file, $text) = @_;
    open(my $out, '>', $file) or die "$file: $!\n";
    print $out $text;
    close $out or die "$file: $!\n";
}
